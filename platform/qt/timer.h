#pragma once
// The class library's timer as plain code sees it: while enabled it fires OnTimer every Interval
// milliseconds from the message loop. Enabling it when it is enabled does nothing; disabling and
// enabling it again, or changing its interval while it runs, makes the next firing come a full
// interval later. Tests drive timers of their own on a clock they move by hand.
#include <cstdint>
#include <functional>
#include <memory>

class TTimer {
public:
    virtual ~TTimer() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual std::uint32_t Interval() const = 0;
    virtual void SetInterval(std::uint32_t Ms) = 0;

    std::function<void()> OnTimer;
};

// A timer of the window system (Qt), created stopped with the class library's interval of 1000 ms.
std::unique_ptr<TTimer> NewSystemTimer();

// What windows create their timers with: the test's timers while it has set the hook, else the
// window system's.
inline std::function<std::unique_ptr<TTimer>()> TimerFactoryHook;
inline std::unique_ptr<TTimer> NewTimer() { return TimerFactoryHook ? TimerFactoryHook() : NewSystemTimer(); }
