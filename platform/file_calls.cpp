/*
 * Holds one hook for the whole process; InjectedFailure returns its answer, or 0 when none is set.
 */
#include "platform/file_calls.h"

#include <utility>

namespace {

TFileCallHook& Hook()
{
    static TFileCallHook hook;
    return hook;
}

}  // namespace

void SetFileCallHook(TFileCallHook Hook_) { Hook() = std::move(Hook_); }

int InjectedFailure(TFileCall Call) { return Hook() ? Hook()(Call) : 0; }
