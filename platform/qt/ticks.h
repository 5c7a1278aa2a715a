#pragma once
// The millisecond tick count and a blocking sleep, as the splash's minimum time needs them;
// tests pass their own clock.
#include <cstdint>
#include <functional>

struct TTickSource {
    std::function<std::uint32_t()> GetTickCount;
    std::function<void(std::uint32_t)> Sleep;
};

// The steady clock and std::this_thread::sleep_for.
TTickSource SystemTicks();
