#pragma once

#include "platform/core/math.h"

namespace engine {
class Transform;
}  // namespace engine

namespace hexapop {

// Angle helpers on scene objects.
class TranformExtention {
public:
    // Direction from `transform`'s world position to the world point `vec`, in degrees from -180
    // to 180: 0 points right, 90 straight up.
    static float CallAngle(const engine::Transform& transform, engine::Vec2 vec);
};

}  // namespace hexapop
