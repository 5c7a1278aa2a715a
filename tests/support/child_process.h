#pragma once
// A real process for the tests of what a killed or a running writer leaves: Body runs in a child
// made by fork, which ends with _exit(0) when Body returns (no test framework runs on in it),
// unless it is killed first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

class TChildProcess {
public:
    explicit TChildProcess(const std::function<void()>& Body)
    {
        pid_ = fork();
        if (pid_ == 0) {
            Body();
            _exit(0);
        }
        if (pid_ < 0) ADD_FAILURE() << "fork failed";
    }
    ~TChildProcess()
    {
        if (!waited_ && pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
    }
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // Waits until it has ended and is gone; its wait status.
    int Wait()
    {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        waited_ = true;
        return status;
    }

    int KillAndWait()
    {
        kill(pid_, SIGKILL);
        return Wait();
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
};

// A pipe through which a child says that it has come to a point, and then waits there.
class TReadySignal {
public:
    TReadySignal()
    {
        if (pipe(fds_) != 0) ADD_FAILURE() << "pipe failed";
    }
    ~TReadySignal()
    {
        close(fds_[0]);
        close(fds_[1]);
    }
    TReadySignal(const TReadySignal&) = delete;
    TReadySignal& operator=(const TReadySignal&) = delete;

    // In the child.
    void Say()
    {
        const char byte = 1;
        if (write(fds_[1], &byte, 1) != 1) _exit(2);
    }
    // In the parent: true once the child has said it, false when it ended without.
    bool Await()
    {
        close(fds_[1]);
        fds_[1] = -1;
        char byte = 0;
        ssize_t n;
        while ((n = read(fds_[0], &byte, 1)) < 0 && errno == EINTR) {
        }
        return n == 1;
    }

private:
    int fds_[2] = {-1, -1};
};
