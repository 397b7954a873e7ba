// The steady descent, new rows with their shift and pairs, and the game over it brings.
#include <gtest/gtest.h>

#include <cmath>

#include "board_test_support.h"

namespace hexapop {
namespace {

using test::BoardScene;

// Frames until the next row is due (the marker has to sink past one row height).
int FramesPerRow(const ManagerController& b) {
    return static_cast<int>(std::ceil(b.BallHeight / -b.SpeedFallingDown.y * 60)) + 1;
}

TEST(BoardDescent, TheFieldSinksAtItsModesSpeed) {
    for (int typePlay : {1, 2}) {
        BoardScene s({.typePlay = typePlay, .numTypeBall = 3});
        const float y0 = s.board->Balls(2, 3)->transform().position().y;
        const float launcher = s.board->_firstBall->transform().position().y;
        s.Seconds(1);
        const float speed = typePlay == 2 ? 0.15f : 0.1f;
        EXPECT_NEAR(s.board->Balls(2, 3)->transform().position().y, y0 - speed, 2e-3f) << typePlay;
        EXPECT_FLOAT_EQ(s.board->_firstBall->transform().position().y, launcher);
    }
}

TEST(BoardDescent, NewRowsAlternateTheirShiftAndPairWithTheRowBelow) {
    BoardScene s({.typePlay = 1});
    ManagerController& b = *s.board;
    const int frames = FramesPerRow(b);
    s.Step(frames - 3);
    EXPECT_EQ(b._rowDown, 0);
    for (int row = 1; row <= 4; ++row) {
        while (b._rowDown < row) s.Step();
        EXPECT_EQ(b.IsOddRow, row % 2 == 1);
        EXPECT_EQ(s.BallCount(), 44 + 11 * row);
        EXPECT_EQ(b.Balls(0, 0)->IsOddRow, b.IsOddRow);
        EXPECT_EQ(b.Balls(1, 0)->IsOddRow, !b.IsOddRow);  // the rows below keep their own shift
        EXPECT_NEAR(b.Follow->transform().localPosition.y, 0.0f, 1e-6f);
        for (auto [p, q] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{5, 6}, std::pair{7, 8}})
            EXPECT_TRUE(s.Id(0, p) == s.Id(1, q) || s.Id(0, q) == s.Id(1, q)) << row << ":" << p;
        // The new row sits one row above the top edge, in its shifted place.
        EXPECT_NEAR(b.Balls(0, 0)->transform().position().x,
                    b.InitPos.x + (b.IsOddRow ? b.BallWidth / 2 : 0), 1e-4f);
        EXPECT_EQ(b.Balls(1, 3)->Row, 1);
        EXPECT_EQ(b.Balls(1, 3)->gameObject().name.rfind("Ball[1,3]= ", 0), 0u);
        s.Step(frames - 5);
    }
}

TEST(BoardDescent, ABallInRowNineteenWhenARowIsDueEndsTheGame) {
    for (int row : {18, 19}) {
        BoardScene s({.typePlay = 1});
        s.Place(row, 4, 0);
        s.Step(FramesPerRow(*s.board) + 2);
        EXPECT_EQ(s.board->_rowDown, 1);
        EXPECT_EQ(s.host.gameOvers, row == 19 ? 1 : 0) << row;
        EXPECT_EQ(s.board->_isPlaying, row != 19);
        if (row == 19) {
            // The panel's call dropped the field; the hidden row 0 stays where it is.
            for (int r = 1; r < ManagerController::NumRow; ++r)
                for (int c = 0; c < 11; ++c) EXPECT_EQ(s.Id(r, c), -1);
            EXPECT_EQ(s.BallCount(), 11);
            // Play has stopped: no more descent.
            const float y = s.board->Balls(0, 0)->transform().position().y;
            s.Seconds(1);
            EXPECT_FLOAT_EQ(s.board->Balls(0, 0)->transform().position().y, y);
        }
    }
}

TEST(BoardDescent, AdventureSinksTheTopEdgeAndAddsNoRows) {
    BoardScene s({.typePlay = 3, .numTypeBall = 3, .level = 1, .levelRows = {"123"}});
    const float top = s.board->Top->transform().position().y;
    const float initY = s.board->InitPos.y;
    s.Seconds(20);
    EXPECT_NEAR(s.board->Top->transform().position().y, top - 2.0f, 0.01f);
    EXPECT_NEAR(s.board->InitPos.y, initY - 2.0f, 0.01f);
    EXPECT_EQ(s.board->_rowDown, 0);
    EXPECT_EQ(s.BallCount(), 3);
    EXPECT_EQ(s.host.gameOvers, 0);
}

TEST(BoardDescent, AHaltedDescentHoldsTheField) {
    BoardScene s({.typePlay = 1});
    s.board->IsMoveDown = false;
    const float y = s.board->Balls(1, 1)->transform().position().y;
    s.Seconds(1);
    EXPECT_FLOAT_EQ(s.board->Balls(1, 1)->transform().position().y, y);
}

}  // namespace
}  // namespace hexapop
