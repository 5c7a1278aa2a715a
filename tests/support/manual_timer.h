#pragma once
// Timers on a clock that the test moves by hand, so that nothing waits: Advance fires every
// timer whose next firing falls into the step, in the order of their firings, each at its time.
// While a TManualClock lives, windows create their timers on it (TimerFactoryHook).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/qt/timer.h"

namespace test_timers {

class TManualClock {
public:
    class TManualTimer final : public TTimer {
    public:
        explicit TManualTimer(TManualClock& Clock) : clock_(&Clock) { Clock.timers_.push_back(this); }
        ~TManualTimer() override
        {
            if (clock_) std::erase(clock_->timers_, this);
        }
        bool Enabled() const override { return enabled_; }
        void SetEnabled(bool Value) override
        {
            if (Value == enabled_) return;
            enabled_ = Value;
            if (enabled_) due_ = clock_->now_ + interval_;
        }
        std::uint32_t Interval() const override { return interval_; }
        void SetInterval(std::uint32_t Ms) override
        {
            interval_ = Ms;
            if (enabled_) due_ = clock_->now_ + interval_;
        }
        int Firings() const { return firings_; }

    private:
        friend class TManualClock;
        TManualClock* clock_;
        bool enabled_ = false;
        std::uint32_t interval_ = 1000;
        std::uint64_t due_ = 0;
        int firings_ = 0;
    };

    TManualClock()
    {
        TimerFactoryHook = [this] { return std::make_unique<TManualTimer>(*this); };
    }
    ~TManualClock()
    {
        TimerFactoryHook = {};
        for (TManualTimer* t : timers_) t->clock_ = nullptr;
    }
    TManualClock(const TManualClock&) = delete;
    TManualClock& operator=(const TManualClock&) = delete;

    std::uint64_t Now() const { return now_; }

    void Advance(std::uint64_t Ms)
    {
        const std::uint64_t end = now_ + Ms;
        for (;;) {
            TManualTimer* next = nullptr;
            for (TManualTimer* t : timers_)
                if (t->enabled_ && t->due_ <= end && (!next || t->due_ < next->due_)) next = t;
            if (!next) break;
            now_ = next->due_;
            next->due_ = now_ + std::max<std::uint32_t>(next->interval_, 1);
            ++next->firings_;
            if (next->OnTimer) next->OnTimer();
        }
        now_ = end;
    }

private:
    std::uint64_t now_ = 0;
    std::vector<TManualTimer*> timers_;
};

}  // namespace test_timers
