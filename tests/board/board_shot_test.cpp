// Aiming, firing and landing: real shots through the pointer and the physics, and the landing
// rules on hand-made contacts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/board_rules.h"
#include "board/tranform_extention.h"
#include "board_test_support.h"
#include "platform/core/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace hexapop {
namespace {

using test::BoardScene;
using test::BoardSetup;

// Adventure with a small field: a row of colour ids 0, 1, 2 repeating across row 0.
BoardSetup SmallLevel() {
    return {.typePlay = 3, .numTypeBall = 3, .level = 1, .levelRows = {"123123123", "000000000"}};
}

TEST(BoardShot, AimingStraightUpFiresAtTwentyUnitsPerSecond) {
    BoardScene s(SmallLevel());
    ManagerController& b = *s.board;
    BallScript* fired = b._firstBall.get();
    BallScript* next = b._secondBall.get();
    engine::Vec2 launcher = b.DirectObj->transform().position().xy();
    s.PointerAt(launcher + engine::Vec2{0, 2});
    EXPECT_NEAR(b.DirectObj->transform().eulerAngles().z, 0.0f, 1e-3f);
    s.PointerAt(launcher + engine::Vec2{-2, 2});  // up and to the left: a positive angle
    EXPECT_NEAR(b.DirectObj->transform().eulerAngles().z, 45.0f, 1e-3f);
    s.PointerAt(launcher + engine::Vec2{0, 2});
    engine::Input::FeedPointerUp(engine::Input::mousePosition());
    s.Step();
    EXPECT_TRUE(b.IsMoving);
    EXPECT_FALSE(b.canShoot);
    EXPECT_EQ(b.FlyingBall.get(), fired);
    EXPECT_NEAR(b._moveDirect.x, 0.0f, 1e-4f);
    EXPECT_NEAR(b._moveDirect.y, 20.0f, 1e-4f);
    EXPECT_EQ(b._firstBall.get(), next);
    EXPECT_TRUE(fired->circle()->enabled());
    ASSERT_TRUE(s.WaitLanded());
    EXPECT_FALSE(b.FlyingBall);
    // The next ball reaches the launcher after 0.5 s, and only then may the player fire again.
    s.Seconds(0.5f);
    EXPECT_TRUE(b.canShoot);
    EXPECT_NEAR(engine::Vec2::Distance(b._firstBall->transform().position().xy(), launcher), 0.0f,
                1e-4f);
}

TEST(BoardShot, APointerNotAboveTheLauncherNeitherAimsNorFires) {
    BoardScene s(SmallLevel());
    ManagerController& b = *s.board;
    engine::Vec2 launcher = b.DirectObj->transform().position().xy();
    s.PointerAt(launcher + engine::Vec2{-1, 1});
    const float aim = b.DirectObj->transform().eulerAngles().z;
    s.PointerAt(launcher + engine::Vec2{1, 0.5f});  // exactly 0.5 above: stored, but no aim
    EXPECT_NEAR(b._mousePos.y, launcher.y + 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b.DirectObj->transform().eulerAngles().z, aim);
    engine::Input::FeedPointerUp(engine::Input::mousePosition());
    s.Step();
    EXPECT_FALSE(b.IsMoving);
    EXPECT_TRUE(b.canShoot);
}

TEST(BoardShot, AQuickClickTurnsTheLauncherToItsPointAndFiresThere) {
    // A press and release fed between two frames, with no motion before: the press turns the
    // launcher on one frame and the release fires along it on the next.
    BoardScene s(SmallLevel());
    ManagerController& b = *s.board;
    engine::Vec2 launcher = b.DirectObj->transform().position().xy();
    engine::Vec2 at = launcher + engine::Vec2{-2, 2};  // 45 degrees to the left
    engine::Vec2 screen = engine::Camera::main()->WorldToScreenPoint(engine::Vec3(at));
    engine::Input::FeedPointerDown(screen);
    engine::Input::FeedPointerUp(screen);
    s.Step();
    EXPECT_NEAR(b.DirectObj->transform().eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_FALSE(b.IsMoving);
    s.Step();
    ASSERT_TRUE(b.IsMoving);
    EXPECT_NEAR(b._moveDirect.x, -20 * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(b._moveDirect.y, 20 * std::sqrt(0.5f), 1e-3f);
}

TEST(BoardShot, NoShotWhileTheLastOneFlies) {
    BoardScene s(SmallLevel());
    s.Shoot(0);
    ASSERT_TRUE(s.board->IsMoving);
    BallScript* flying = s.board->FlyingBall.get();
    s.Shoot(30);
    EXPECT_EQ(s.board->FlyingBall.get(), flying);
}

// The forecast the aim guide shows against the real flight through the physics: the same cell,
// straight, angled, off one wall or both, up to the top edge, and onto a ball touched in the same
// physics step as the wall bounce before it.
TEST(BoardShot, ShotsLandInTheForecastCell) {
    struct Case {
        std::vector<std::string> rows;
        float degrees;
        int bounces;
        bool ceiling;
    };
    const std::vector<std::string> field = {"111111111", "022222220", "003333300", "000111000"};
    const std::vector<std::string> corner = {"100000000"};
    const Case cases[] = {
        {field, 0, 0, false},   {field, 12, 0, false},  {field, -25, 1, false},
        {field, 55, 2, false},  {field, -62, 3, false}, {corner, 0, 0, true},
        {corner, -25, 1, true}, {corner, 30, 1, true},  {corner, 20, 1, false},
    };
    for (const Case& k : cases) {
        BoardScene s({.typePlay = 3, .numTypeBall = 3, .level = 1, .levelRows = k.rows});
        ManagerController& b = *s.board;
        // The top edge spans the field, as in the game (the test art's is a small square).
        auto* edge = b.Top->GetComponent<engine::BoxCollider2D>();
        edge->SetSize({8, edge->size().y});
        engine::Vec2 launcher = b.DirectObj->transform().position().xy();
        s.PointerAt(launcher + AimDirection(k.degrees) * 3.0f);
        ShotForecast f = b.ForecastShot(b._directAngle.z);
        SCOPED_TRACE(testing::Message() << k.degrees << " degrees into " << k.rows[0]);
        EXPECT_EQ(static_cast<int>(f.path.points.size()) - 2, k.bounces);
        EXPECT_EQ(f.path.hitCeiling, k.ceiling);
        ASSERT_TRUE(f.landing.kept());
        BallScript* shot = b._firstBall.get();
        const int id = shot->Id;
        engine::Input::FeedPointerUp(engine::Input::mousePosition());
        s.Step();
        ASSERT_TRUE(s.WaitLanded());
        // The ball may have popped with its neighbours; either way it took that cell.
        if (BallScript* landed = b.Balls(f.landing.cell.row, f.landing.cell.coll)) {
            EXPECT_EQ(landed, shot);
            EXPECT_EQ(landed->Id, id);
            EXPECT_EQ(landed->IsOddRow, f.landing.isOddRow);
        } else {
            EXPECT_EQ(s.host.Count("GroupPopped"), 1);
        }
    }
}

TEST(BoardShot, LowShotsPassOverTheSwapButtonAsTheirMirrorsDo) {
    // The swap button sits low on the right; only the pointer meets its collider.
    for (float degrees : {-66.0f, -70.0f, -74.0f, -78.0f, 70.0f, 78.0f}) {
        BoardScene s({.typePlay = 3, .numTypeBall = 3, .level = 1, .levelRows = {"111111111"}});
        ManagerController& b = *s.board;
        b.IsMoveDown = false;  // the forecast is for the field as it rests now
        auto* edge = b.Top->GetComponent<engine::BoxCollider2D>();
        edge->SetSize({8, edge->size().y});  // as wide as the field, as in the game
        s.PointerAt(b.DirectObj->transform().position().xy() + AimDirection(degrees) * 3.0f);
        ShotForecast f = b.ForecastShot(b._directAngle.z);
        ASSERT_TRUE(f.landing.kept()) << degrees;
        BallScript* shot = b._firstBall.get();
        engine::Input::FeedPointerUp(engine::Input::mousePosition());
        s.Step();
        // In the time the path takes (and the frames that round it up), not later.
        ASSERT_TRUE(s.WaitLanded(static_cast<int>(f.path.seconds * 60) + 3)) << degrees;
        // Up to the top row (long paths may end a cell beside the forecast one).
        EXPECT_LE(shot->Row, 1) << degrees;
        EXPECT_TRUE(b.Balls(shot->Row, shot->Coll) == shot || s.host.Count("GroupPopped") == 1)
            << degrees;
    }
}

// An Adventure level holding one ball, on a screen of the given size.
BoardSetup OneBallLevelAt(int width, int height) {
    return {.typePlay = 3,
            .numTypeBall = 3,
            .level = 1,
            .levelRows = {"1"},
            .width = width,
            .height = height};
}

TEST(BoardShot, TheWallsKeepTheBallBetweenTheOutermostCellCentres) {
    for (auto [width, height] : {std::pair{1080, 1920}, {1536, 2048}}) {
        BoardScene s(OneBallLevelAt(width, height));
        ManagerController& b = *s.board;
        const int last = ManagerController::NumColl - 1;
        const float r = b._firstBall->circle()->worldRadius();
        auto face = [](engine::GameObject* wall, float side) {
            float half = wall->GetComponent<engine::BoxCollider2D>()->size().x * 0.5f;
            return wall->transform().position().x - side * half;
        };
        // Row 0 is unshifted, row 1 shifted: the leftmost and rightmost cell centres.
        EXPECT_GT(face(b.LeftWall, -1) + r, s.CellNow(0, 0).x) << width;
        EXPECT_LT(face(b.RightWall, 1) - r, s.CellNow(1, last).x) << width;
        // Within a few hundredths: the field's width is still the columns' width.
        EXPECT_LT(face(b.LeftWall, -1) + r, s.CellNow(0, 0).x + 0.05f) << width;
        EXPECT_GT(face(b.RightWall, 1) - r, s.CellNow(1, last).x - 0.05f) << width;
    }
}

TEST(BoardShot, ShotsUpTheWallsIntoTheCornersLand) {
    // Every column stands on the top row, and the outer columns run down the sides; shots that
    // climb along a wall touch the lowest side ball from below, at the field's very edge.
    for (auto [width, height] : {std::pair{1080, 1920}, {1536, 2048}}) {
        BoardScene s(OneBallLevelAt(width, height));
        const int last = ManagerController::NumColl - 1;
        auto fixture = [&] {
            s.board->IsMoveDown = false;  // the field stays where the fixture puts it
            s.ClearGrid();
            for (int c = 0; c <= last; ++c) s.Place(0, c, c % 3);
            for (int r = 1; r <= 6; ++r) s.Place(r, 0, (r + 1) % 3);
            for (int r = 1; r <= 5; ++r) s.Place(r, last, (r + 2) % 3);
        };
        int lost = 0, shots = 0;
        for (float degrees = 30; degrees <= 80; degrees += 0.5f)
            for (float side : {1.0f, -1.0f}) {
                fixture();
                const int before = s.BallCount(), score = s.Score();
                s.Seconds(0.5f);  // the next ball is in the launcher
                s.Shoot(side * degrees);
                ASSERT_TRUE(s.WaitLanded()) << side * degrees;
                ++shots;
                if (s.BallCount() != before + 1 && s.Score() == score) ++lost;
            }
        EXPECT_EQ(lost, 0) << "of " << shots << " shots at " << width << "x" << height;
    }
}

// At 60 frames a second the physics steps at 50 Hz: the ball's own position moves two steps in
// some frames and none in others. Where it is drawn moves by the same small step every frame.
TEST(BoardShot, TheFlyingBallIsDrawnMovingEvenlyEveryFrame) {
    BoardScene s({.typePlay = 3, .numTypeBall = 3, .level = 1, .levelRows = {"111111111"}});
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(s.world);
    ASSERT_TRUE(physics);
    s.Shoot(0);
    BallScript* ball = s.board->FlyingBall.get();
    ASSERT_TRUE(ball);
    s.Step();  // the first physics step of the flight
    auto drawn = [&] { return physics->DrawnPosition(ball->gameObject()); };
    ASSERT_TRUE(drawn());
    engine::Vec3 lastDrawn = *drawn(), lastPosition = ball->transform().position();
    int frames = 0, stillFrames = 0;
    const float step = 20.0f / 60.0f;
    while (s.board->FlyingBall.get() == ball && frames < 60) {
        s.Step();
        if (s.board->FlyingBall.get() != ball) break;  // landed this frame
        ASSERT_TRUE(drawn()) << frames;
        engine::Vec3 now = *drawn();
        EXPECT_NEAR(now.y - lastDrawn.y, step, step * 0.02f) << "frame " << frames;
        EXPECT_NEAR(now.x, lastDrawn.x, 1e-4f);
        stillFrames += ball->transform().position() == lastPosition;
        lastDrawn = now;
        lastPosition = ball->transform().position();
        ++frames;
    }
    EXPECT_GT(frames, 12);
    EXPECT_GT(stillFrames, 0);  // the physics alone would judder
}

TEST(BoardShot, TheSwapButtonSwapsWithoutFiring) {
    BoardScene s(SmallLevel());
    ManagerController& b = *s.board;
    b._firstBall->SetId(0, 0, 0);
    b._secondBall->SetId(2, 0, 0);
    b._secondBall->BonusIndex = 3;
    engine::GameObject* button = s.world.Find("ButtonChange");
    ASSERT_TRUE(button);
    engine::Vec2 at = button->transform().position().xy();
    s.PointerAt(at);
    engine::Input::FeedPointerUp(engine::Input::mousePosition());
    s.Step();
    EXPECT_EQ(b._firstBall->Id, 2);
    EXPECT_EQ(b._secondBall->Id, 0);
    EXPECT_EQ(b._secondBall->BonusIndex, 3);  // only the colours change places
    EXPECT_FALSE(b.IsMoving);

    engine::Input::FeedKeyDown("space");
    s.Step();
    engine::Input::FeedKeyUp("space");
    s.Step();
    EXPECT_EQ(b._firstBall->Id, 0);
}

TEST(BoardShot, SwappingDuringAFlightLeavesTheFlyingBallAlone) {
    BoardScene s(SmallLevel());
    s.Shoot(0);
    BallScript* flying = s.board->FlyingBall.get();
    const int flyingId = flying->Id;
    s.board->_firstBall->SetId(1, 0, 0);
    s.board->_secondBall->SetId(2, 0, 0);
    s.board->SwapsBall();
    EXPECT_EQ(s.board->_firstBall->Id, 2);
    EXPECT_EQ(flying->Id, flyingId);
}

// A ball that bounced off the walls may spin in flight; once in its cell it stands upright like
// its neighbours and stays so (a spinning ball's highlight would whirl, and the field would be
// drawn again every frame).
TEST(BoardShot, ALandedBallRestsUpright) {
    for (float degrees : {62.0f, -55.0f, 0.0f}) {
        SCOPED_TRACE(degrees);
        BoardScene s(SmallLevel());
        s.board->IsMoveDown = false;
        s.Shoot(degrees);
        ASSERT_TRUE(s.WaitLanded());
        s.Seconds(0.2f);  // the landing tween is done
        auto read = [&] {
            std::vector<float> out;
            for (int r = 0; r < s.board->Balls.numRow(); ++r)
                for (int c = 0; c < s.board->Balls.numColl(); ++c)
                    if (BallScript* b = s.board->Balls(r, c))
                        out.push_back(b->transform().eulerAngles().z);
            return out;
        };
        std::vector<float> upright(read().size(), 0.0f);
        EXPECT_EQ(read(), upright);
        s.Seconds(0.5f);
        EXPECT_EQ(read(), upright);
    }
}

}  // namespace
}  // namespace hexapop
