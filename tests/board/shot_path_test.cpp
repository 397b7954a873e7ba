// The shot's predicted flight without a physics world (the scene test compares it with real
// shots).
#include <gtest/gtest.h>

#include <vector>

#include "board/shot_path.h"

namespace hexapop {
namespace {

TEST(ShotPath, BouncesOffTheWallsUntilTheCeiling) {
    ShotSetup setup{
        .origin = {0, 0}, .leftWallX = -1, .rightWallX = 1, .ballRadius = 0.1f, .ceilingY = 3.0f};
    ShotPath path = TraceShot(setup, 45, {});  // up and to the left
    ASSERT_EQ(path.points.size(), 4u);
    EXPECT_NEAR(path.points[1].x, -0.9f, 1e-4f);
    EXPECT_NEAR(path.points[1].y, 0.9f, 1e-4f);
    EXPECT_NEAR(path.points[2].x, 0.9f, 1e-4f);
    EXPECT_NEAR(path.points[2].y, 2.7f, 1e-4f);
    EXPECT_NEAR(path.end().x, 0.7f, 1e-4f);
    EXPECT_NEAR(path.end().y, 2.9f, 1e-4f);
    EXPECT_TRUE(path.hitCeiling);
    EXPECT_EQ(path.hitObstacle, -1);
    EXPECT_NEAR(path.seconds, (0.9f + 1.8f + 0.2f) * 1.41421356f / 20, 1e-4f);
}

TEST(ShotPath, StopsAtTheFirstBallTouched) {
    ShotSetup setup{.origin = {0, 0}, .leftWallX = -5, .rightWallX = 5, .ballRadius = 0.2f};
    std::vector<ShotObstacle> balls{{{0.1f, 6}, 0.2f}, {{0.0f, 4}, 0.2f}, {{3, 1}, 0.2f}};
    ShotPath path = TraceShot(setup, 0, balls);
    EXPECT_EQ(path.hitObstacle, 1);
    EXPECT_NEAR(path.end().x, 0.0f, 1e-5f);
    EXPECT_NEAR(path.end().y, 3.6f, 1e-4f);  // centres one touching distance apart
    // Nothing in the way and no ceiling: given up after maxLength.
    setup.maxLength = 12;
    path = TraceShot(setup, 0, {});
    EXPECT_EQ(path.hitObstacle, -1);
    EXPECT_FALSE(path.hitCeiling);
    EXPECT_NEAR(path.end().y, 12.0f, 1e-4f);
}

}  // namespace
}  // namespace hexapop
