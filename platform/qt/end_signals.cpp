/*
 * Turns an end signal into a number that code can poll and a byte in a pipe that wakes a waiting
 * thread. OnSignal sets received and writes the byte; SleepUnlessEnded waits on the read end
 * without emptying it, so WatchEndSignals still finds the byte later. InstallEndSignals has to run
 * before WatchEndSignals, which does nothing without the pipe.
 */
#include "platform/qt/end_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <csignal>

namespace {

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t received = 0;
int pipeFds[2] = {-1, -1};
bool ignoredAtStart[3] = {};
bool installed = false;

void OnSignal(int signal)
{
    // write may change errno, and the interrupted code may be about to read it after a failed call
    // of its own.
    const int saved = errno;
    if (received == 0) received = signal;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = write(pipeFds[1], &byte, 1);  // a full pipe already wakes the reader
    errno = saved;
}

}  // namespace

void InstallEndSignals()
{
    // The ignored signals are recorded once: a later call would read whatever handler is installed
    // by then. After a failed pipe2 the next call tries again.
    if (!installed) {
        if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their default
        for (int i = 0; i < 3; ++i) {
            struct sigaction old {};
            sigaction(Signals[i], nullptr, &old);
            ignoredAtStart[i] = old.sa_handler == SIG_IGN;
        }
        installed = true;
    }
    for (int i = 0; i < 3; ++i) {
        struct sigaction action {};
        action.sa_handler = ignoredAtStart[i] ? SIG_IGN : OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(Signals[i], &action, nullptr);
    }
    // A signal blocked by whoever started the program would never arrive.
    sigset_t ours;
    sigemptyset(&ours);
    for (int signal : Signals) sigaddset(&ours, signal);
    pthread_sigmask(SIG_UNBLOCK, &ours, nullptr);
}

int EndSignal() { return received; }

bool SleepUnlessEnded(std::uint32_t Ms)
{
    using namespace std::chrono;
    // A fixed end time keeps the total wait right when poll is interrupted and started again.
    const steady_clock::time_point end = steady_clock::now() + milliseconds(Ms);
    while (received == 0) {
        const auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
        if (left <= 0) break;
        pollfd fd{pipeFds[0], POLLIN, 0};
        // Without the pipe the wait is a plain sleep: poll waits for nothing but its time.
        if (poll(&fd, pipeFds[0] >= 0 ? 1 : 0, static_cast<int>(left)) < 0 && errno != EINTR) break;
    }
    return received != 0;
}

void WatchEndSignals(std::function<void(int Signal)> OnEnd)
{
    if (pipeFds[0] < 0 || !QCoreApplication::instance()) return;
    auto* notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, OnEnd = std::move(OnEnd)] {
        char bytes[64];
        // Empties the pipe, or the notifier would fire again at once; the read end does not block,
        // so the loop ends.
        while (read(pipeFds[0], bytes, sizeof bytes) > 0) {
        }
        if (received == 0) return;
        notifier->setEnabled(false);  // one request is enough
        OnEnd(received);
    });
}
