#pragma once
// Counts the system calls that writing files makes (platform/plain/file_calls.h) while alive and fails
// the one numbered FailAt (counting from 1) with Err, as a full disk (ENOSPC) or a failing
// device (EIO) would; 0 fails none, so that a first run learns how many calls a writer makes.
#include <cerrno>
#include <vector>

#include "platform/plain/file_calls.h"

class TInjectedFileFailure {
public:
    explicit TInjectedFileFailure(int FailAt = 0, int Err = ENOSPC)
    {
        SetFileCallHook([this, FailAt, Err](TFileCall call) {
            calls.push_back(call);
            return static_cast<int>(calls.size()) == FailAt ? Err : 0;
        });
    }
    ~TInjectedFileFailure() { SetFileCallHook({}); }
    TInjectedFileFailure(const TInjectedFileFailure&) = delete;
    TInjectedFileFailure& operator=(const TInjectedFileFailure&) = delete;

    int Count() const { return static_cast<int>(calls.size()); }

    std::vector<TFileCall> calls;
};
