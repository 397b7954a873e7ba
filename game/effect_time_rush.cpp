/*
 * Scales the turn by frame time, so the speed does not depend on frame rate.
 */
#include "game/effect_time_rush.h"

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace hexapop {

void effectTimeRush::Update() {
    transform().localEulerAngles.z += engine::Time::deltaTime() * 50.0f;
}

}  // namespace hexapop
