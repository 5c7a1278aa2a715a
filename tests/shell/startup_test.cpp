/*
 * Tests the splash's minimum display time, first as plain tick arithmetic, then around a creation
 * callback that succeeds or throws. A fake clock supplies the ticks and records the requested
 * sleeps, so these tests don't wait in real time.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <stdexcept>

#include "shell/startup.h"

TEST(SplashTime, RestOfTheMinimumIsSlept)
{
    struct Case {
        std::uint32_t t0, t1, rest;
    } cases[] = {
        {1000, 2200, 3800},              // windows took 1200 ms
        {1000, 7000, 0},                 // took 6000 ms: no sleep
        {1000, 6000, 0},                 // exactly the minimum
        {0xFFFFFF00u, 0x000001F4u, 4244},  // the tick counter wrapped after 756 ms
        {0xFFFFFFFFu, 0x00001387u, 0},   // wrapped after 5000 ms
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplashRemainingMs(5, c.t0, c.t1), c.rest) << c.t0 << " -> " << c.t1;
}

namespace {
struct TFakeClock {
    std::uint32_t now = 0xFFFFFC00u;  // close to the wrap
    std::vector<std::uint32_t> slept;
    // Both callbacks capture this, so the clock must outlive the returned source and stay at the
    // same address.
    TTickSource Source()
    {
        return {[this] { return now; }, [this](std::uint32_t ms) { slept.push_back(ms); }};
    }
};
}  // namespace

TEST(SplashWhileCreating, SleepsOnceForTheRestAndFreesTheSplash)
{
    TFakeClock clock;
    auto splash = std::make_unique<QWidget>();
    // QPointer becomes null when the widget is destroyed, so it can still be checked after
    // ownership has moved away.
    QPointer<QWidget> watch = splash.get();
    bool shownDuringCreation = false;
    ShowSplashWhileCreating(std::move(splash), 5, clock.Source(), [&] {
        shownDuringCreation = watch && watch->isVisible();
        // Crosses the wrap: 1024 ms remain before zero, so now becomes 176, yet the unsigned
        // difference is still 1200 and 3800 remains of 5000.
        clock.now += 1200;
    });
    EXPECT_TRUE(shownDuringCreation);
    EXPECT_EQ(clock.slept, std::vector<std::uint32_t>{3800});
    EXPECT_TRUE(watch.isNull());
}

TEST(SplashWhileCreating, FailureFreesTheSplashAndPassesTheErrorOn)
{
    TFakeClock clock;
    auto splash = std::make_unique<QWidget>();
    QPointer<QWidget> watch = splash.get();
    EXPECT_THROW(ShowSplashWhileCreating(std::move(splash), 5, clock.Source(),
                                         [] { throw std::runtime_error("client library missing"); }),
                 std::runtime_error);
    EXPECT_TRUE(watch.isNull());
    // A failed creation must report its error without first sleeping out the minimum.
    EXPECT_TRUE(clock.slept.empty());
}
