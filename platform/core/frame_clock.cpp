/*
 * Advances both clocks from one clamped delta: 0.5 s at scale 2 adds 1/3 s unscaled, 2/3 s scaled.
 */
#include "platform/core/frame_clock.h"

#include <algorithm>

namespace engine {

void FrameClock::SetTimeScale(float scale) {
    scale_ = std::max(0.0f, scale);
}

void FrameClock::BeginFrame(float realDelta) {
    float dt = std::clamp(realDelta, 0.0f, kMaxDeltaTime);
    unscaledDelta_ = dt;
    delta_ = dt * scale_;
    time_ += delta_;
    unscaledTime_ += dt;
    ++frames_;
}

}  // namespace engine
