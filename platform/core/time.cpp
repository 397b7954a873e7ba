#include "platform/core/time.h"

#include <algorithm>

namespace engine {
namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, scale = 1;
    double time = 0, unscaledTime = 0;
    std::int64_t frames = 0;
};
TimeState g_time;
}  // namespace

float Time::deltaTime() {
    return g_time.delta;
}
float Time::unscaledDeltaTime() {
    return g_time.unscaledDelta;
}
double Time::time() {
    return g_time.time;
}
double Time::unscaledTime() {
    return g_time.unscaledTime;
}
float Time::timeScale() {
    return g_time.scale;
}
void Time::SetTimeScale(float scale) {
    g_time.scale = std::max(0.0f, scale);
}
std::int64_t Time::frameCount() {
    return g_time.frames;
}
void Time::Reset() {
    g_time = TimeState{};
}

void Time::BeginFrame(float realDelta) {
    float dt = std::clamp(realDelta, 0.0f, kMaxDeltaTime);
    g_time.unscaledDelta = dt;
    g_time.delta = dt * g_time.scale;
    g_time.time += g_time.delta;
    g_time.unscaledTime += dt;
    ++g_time.frames;
}

}  // namespace engine
