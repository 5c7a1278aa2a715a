/*
 * Keeps one process-wide hook in a function-local static, which the setter replaces and each
 * failure query consults.
 */
#include "platform/plain/file_calls.h"

#include <utility>

namespace {

TFileCallHook& CurrentHook()
{
    static TFileCallHook hook;
    return hook;
}

}  // namespace

void SetFileCallHook(TFileCallHook Hook) { CurrentHook() = std::move(Hook); }

int InjectedFailure(TFileCall Call) { return CurrentHook() ? CurrentHook()(Call) : 0; }
