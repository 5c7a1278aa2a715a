#pragma once
// Lowers the process's file size limit for a test, so that a write fails half way with EFBIG,
// as on a full disk. (Tests run as root, so permission bits cannot make a write fail.)
#include <sys/resource.h>

#include <csignal>

// Restores the file size limit and SIGXFSZ after a test that lowered them.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};
