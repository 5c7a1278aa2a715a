#pragma once
// The system calls through which every file is written (platform/safe_file), and a seam that
// lets a test fail any one of them as a full disk or a failing device would, so that every
// writer's promise (the previous file as it was, no temporary file left, the error said) can be
// shown for a failure at each of its steps.
#include <functional>

enum class TFileCall {
    Create,  // the temporary file
    Write,
    Sync,
    Close,
    Rename,  // the temporary file taking its name
};

// Asked before each such call; a non-zero answer is the errno that the call then fails with.
// An empty hook (the default) fails nothing. Set only by tests.
using TFileCallHook = std::function<int(TFileCall Call)>;
void SetFileCallHook(TFileCallHook Hook);

// The errno the hook chooses for this call, 0 to make it.
int InjectedFailure(TFileCall Call);
