#pragma once

#include <cstdint>

namespace engine {

// One world's clock: frame time, game time and the time scale. The world advances it once per
// frame; `Time` reads the current world's clock.
class FrameClock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Starts a frame of `realDelta` seconds (capped at kMaxDeltaTime, never negative).
    void BeginFrame(float realDelta);

    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return scale_; }
    void SetTimeScale(float scale);
    std::int64_t frameCount() const { return frames_; }

private:
    float delta_ = 0, unscaledDelta_ = 0, scale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace engine
