/*
 * Forwards static time queries to the current world's clock, looked up again on every call, so a
 * change of world takes effect at once.
 */
#include "platform/core/time.h"

#include "platform/core/world.h"

namespace engine {
namespace {

const FrameClock& Clock() {
    static const FrameClock idle;  // no world: nothing has happened yet
    World* w = World::Current();
    return w ? w->clock() : idle;
}

}  // namespace

float Time::deltaTime() {
    return Clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime();
}
double Time::time() {
    return Clock().time();
}
double Time::unscaledTime() {
    return Clock().unscaledTime();
}
float Time::timeScale() {
    return Clock().timeScale();
}
void Time::SetTimeScale(float scale) {
    // Goes to the world directly, because the fallback clock is const and shared by all callers
    // without a world.
    if (World* w = World::Current()) w->clock().SetTimeScale(scale);
}
std::int64_t Time::frameCount() {
    return Clock().frameCount();
}

}  // namespace engine
