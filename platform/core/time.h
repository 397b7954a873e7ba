#pragma once

#include <cstdint>

#include "platform/core/frame_clock.h"

namespace engine {

// Frame time, game time and the global time scale of the current world (see FrameClock).
// Without a world, times read 0, the scale 1, and setting the scale does nothing.
class Time {
public:
    static float deltaTime();          // real frame time (capped at 1/3 s) x timeScale
    static float unscaledDeltaTime();  // real frame time, capped
    static double time();              // game time since start: sum of deltaTime
    static double unscaledTime();      // real time since start: sum of unscaledDeltaTime
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static constexpr float kFixedDeltaTime = FrameClock::kFixedDeltaTime;
    static constexpr float kMaxDeltaTime = FrameClock::kMaxDeltaTime;
};

}  // namespace engine
