#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace hexapop {

// A resting ball a shot can touch: its centre now and its collider radius.
struct ShotObstacle {
    engine::Vec2 centre;
    float radius = 0;
};

// What a shot flies through: the launcher, the side walls' inner faces, the flying ball's
// radius and, in Adventure, the lower face of the top edge.
struct ShotSetup {
    engine::Vec2 origin;
    float leftWallX = -3;
    float rightWallX = 3;
    float ballRadius = 0.2f;
    std::optional<float> ceilingY;
    float speed = 20;
    float maxLength = 100;  // a shot that touches nothing within this path length is given up
};

// The predicted flight of one shot: the ball centre at the start, at each wall bounce and at the
// first touch (or where the path was given up).
struct ShotPath {
    std::vector<engine::Vec2> points;
    int hitObstacle = -1;     // index into the obstacles, or -1
    bool hitCeiling = false;  // touched the top edge
    float seconds = 0;        // flight time to the last point
    engine::Vec2 end() const { return points.back(); }
};

// The launcher's direction for an aim angle in degrees (0 straight up, positive to the left).
engine::Vec2 AimDirection(float launcherDegrees);

// Traces a shot fired at `launcherDegrees` in straight lines with mirror bounces off the side
// walls (a bouncy, frictionless wall keeps the speed), until the ball first touches an
// obstacle or the ceiling. The same rules the physics flight follows, without a physics world:
// the aim guide, a bot and tests call it.
ShotPath TraceShot(const ShotSetup& setup, float launcherDegrees,
                   std::span<const ShotObstacle> obstacles);

}  // namespace hexapop
