#include "platform/qt/timer.h"

#include <QTimer>
#include <algorithm>

#include "platform/qt/handler.h"

namespace {

class TSystemTimer final : public TTimer {
public:
    TSystemTimer()
    {
        timer_.setInterval(1000);
        timer_.setTimerType(Qt::PreciseTimer);
        // The handler may raise: it is shown as every handler's failure is, and the timer goes on.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (OnTimer) RunHandler(OnTimer);
        });
    }

    bool Enabled() const override { return timer_.isActive(); }
    void SetEnabled(bool Value) override
    {
        if (Value == timer_.isActive()) return;
        if (Value) timer_.start();
        else timer_.stop();
    }
    std::uint32_t Interval() const override { return static_cast<std::uint32_t>(timer_.interval()); }
    void SetInterval(std::uint32_t Ms) override
    {
        timer_.setInterval(static_cast<int>(std::min<std::uint32_t>(Ms, 0x7FFFFFFF)));  // restarts a running timer
    }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<TTimer> NewSystemTimer() { return std::make_unique<TSystemTimer>(); }
