/*
 * Keeps one modal hook, created on first use, for setter and getter alike.
 */
#include "platform/qt/modal.h"

namespace {
TModalHook& Hook()
{
    static TModalHook hook;
    return hook;
}
}  // namespace

void SetModalHook(TModalHook hook) { Hook() = std::move(hook); }
const TModalHook& ModalHook() { return Hook(); }
