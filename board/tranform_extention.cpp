/*
 * Measures the direction from an object to a point, using atan2 and converting radians to degrees.
 */
#include "board/tranform_extention.h"

#include <cmath>

#include "platform/core/object.h"

namespace hexapop {

float TranformExtention::CallAngle(const engine::Transform& transform, engine::Vec2 vec) {
    engine::Vec3 p = transform.position();
    return std::atan2(vec.y - p.y, vec.x - p.x) * 57.29578f;
}

}  // namespace hexapop
