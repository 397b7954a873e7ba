#include "board/shot_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hexapop {

engine::Vec2 AimDirection(float launcherDegrees) {
    float a = (launcherDegrees + 90.0f) * 0.017453292f;
    return {std::cos(a), std::sin(a)};
}

namespace {

// Distance along unit direction `d` from `p` to the first touch of a circle of radius `r`
// around `c`, or infinity. A circle the ball already overlaps counts only when moving into it.
float RayCircle(engine::Vec2 p, engine::Vec2 d, engine::Vec2 c, float r) {
    engine::Vec2 m = p - c;
    float b = m.x * d.x + m.y * d.y;
    float cc = m.x * m.x + m.y * m.y - r * r;
    if (cc > 0 && b > 0) return std::numeric_limits<float>::infinity();
    float disc = b * b - cc;
    if (disc < 0) return std::numeric_limits<float>::infinity();
    float t = -b - std::sqrt(disc);
    return t < 0 ? 0 : t;
}

}  // namespace

ShotPath TraceShot(const ShotSetup& s, float launcherDegrees,
                   std::span<const ShotObstacle> obstacles) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    ShotPath path;
    engine::Vec2 p = s.origin;
    engine::Vec2 d = AimDirection(launcherDegrees);
    path.points.push_back(p);
    const float minX = s.leftWallX + s.ballRadius, maxX = s.rightWallX - s.ballRadius;
    float travelled = 0;
    // Every bounce turns the ball round, so a finite path has finitely many segments.
    for (int segment = 0; segment < 1000 && travelled < s.maxLength; ++segment) {
        float tHit = kInf;
        int hit = -1;
        for (std::size_t i = 0; i < obstacles.size(); ++i) {
            float t = RayCircle(p, d, obstacles[i].centre, obstacles[i].radius + s.ballRadius);
            if (t < tHit) {
                tHit = t;
                hit = static_cast<int>(i);
            }
        }
        float tCeiling = kInf;
        if (s.ceilingY && d.y > 1e-6f)
            tCeiling = std::max(0.0f, (*s.ceilingY - s.ballRadius - p.y) / d.y);
        float tWall = kInf;
        if (d.x < -1e-6f) tWall = std::max(0.0f, (minX - p.x) / d.x);
        if (d.x > 1e-6f) tWall = std::max(0.0f, (maxX - p.x) / d.x);
        float tMax = s.maxLength - travelled;

        float t = std::min({tHit, tCeiling, tWall, tMax});
        p = p + d * t;
        travelled += t;
        path.points.push_back(p);
        if (t == tHit && hit >= 0) {
            path.hitObstacle = hit;
            break;
        }
        if (t == tCeiling) {
            path.hitCeiling = true;
            break;
        }
        if (t == tMax) break;
        d.x = -d.x;  // a wall: mirror bounce
    }
    path.seconds = s.speed > 0 ? travelled / s.speed : 0;
    return path;
}

}  // namespace hexapop
