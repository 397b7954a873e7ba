#pragma once

#include <cstdint>

namespace engine {

// Frame time, game time and the global time scale. The world advances it once per frame;
// everything else reads it.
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
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Used by the world only.
    static void Reset();
    static void BeginFrame(float realDelta);
};

}  // namespace engine
