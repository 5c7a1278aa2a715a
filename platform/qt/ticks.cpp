#include "platform/qt/ticks.h"

#include <chrono>
#include <thread>

TTickSource SystemTicks()
{
    return {[] {
                using namespace std::chrono;
                // Wraps like the 32-bit tick counter; callers take unsigned differences.
                return static_cast<std::uint32_t>(
                    duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            },
            [](std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}
