// The landing rules on hand-made contacts: the side table, the cell bounds, the halted descent,
// the last row, the top edge, and a landing cell that is already taken.
#include <gtest/gtest.h>

#include <cmath>

#include "board_test_support.h"

namespace hexapop {
namespace {

using test::BoardScene;

class BoardLanding : public ::testing::Test {
protected:
    BoardLanding() : s({.typePlay = 3, .numTypeBall = 3, .level = 1, .levelRows = {"3"}}) {
        s.ClearGrid();
    }
    // A flying ball of colour `id` at `pos`, as the launcher would have fired it.
    BallScript* Flying(engine::Vec2 pos, int id = 0) {
        BallScript* b = s.board->GetBall(pos);
        b->SetId(id, 0, 0);
        b->circle()->SetEnabled(true);
        b->body()->SetKinematic(false);
        s.board->FlyingBall = b;
        s.board->IsMoving = true;
        return b;
    }
    // The flying ball arriving at `other` from `degrees` (0 right, counter-clockwise).
    BallScript* HitFrom(BallScript* other, float degrees, int id = 0) {
        float a = degrees * 3.14159265f / 180.0f;
        engine::Vec2 at =
            other->transform().position().xy() + engine::Vec2{std::cos(a), std::sin(a)} * 0.42f;
        BallScript* b = Flying(at, id);
        b->OnCollisionEnter2D({other->circle(), &other->gameObject(), at});
        return b;
    }
    BoardScene s;
};

TEST_F(BoardLanding, TheSideOfArrivalPicksTheCell) {
    struct Case {
        float degrees;
        int row, coll;  // from (5, 4), a shifted row
        bool shifted;
    };
    const Case cases[] = {{15, 5, 5, true},     {30.5f, 4, 5, false},  {90.5f, 4, 4, false},
                          {150.5f, 5, 3, true}, {210.5f, 6, 4, false}, {270.5f, 6, 5, false},
                          {330.5f, 5, 5, true}};
    for (const Case& k : cases) {
        s.ClearGrid();
        BallScript* other = s.Place(5, 4, 1);
        BallScript* b = HitFrom(other, k.degrees);
        EXPECT_EQ(b->Row, k.row) << k.degrees;
        EXPECT_EQ(b->Coll, k.coll) << k.degrees;
        EXPECT_EQ(b->IsOddRow, k.shifted) << k.degrees;
        EXPECT_EQ(s.board->Balls(k.row, k.coll), b);
        EXPECT_FALSE(s.board->IsMoving);
        EXPECT_FALSE(s.board->FlyingBall);
        s.Step();  // the 0.01 s snap
        engine::Vec2 want = s.CellNow(k.row, k.coll);
        EXPECT_NEAR(b->transform().position().x, want.x, 1e-3f) << k.degrees;
        EXPECT_NEAR(b->transform().position().y, want.y, 2e-3f) << k.degrees;
        EXPECT_EQ(b->gameObject().name,
                  "Ball[" + std::to_string(k.row) + "," + std::to_string(k.coll) + "]= 0");
    }
    EXPECT_EQ(s.host.Count("ShotLanded"), 7);
}

TEST_F(BoardLanding, OnlyTheFlyingBallLands) {
    BallScript* other = s.Place(5, 4, 1);
    BallScript* resting = s.Place(5, 6, 1);
    resting->OnCollisionEnter2D({other->circle(), &other->gameObject(), {}});
    EXPECT_EQ(resting->Row, 5);
    EXPECT_EQ(resting->Coll, 6);
    EXPECT_EQ(s.BallCount(), 2);
}

TEST_F(BoardLanding, ATakenCellSendsTheBallToTheNearestFreeNeighbour) {
    BallScript* other = s.Place(4, 4, 1);     // unshifted
    BallScript* occupant = s.Place(4, 5, 2);  // its right neighbour
    BallScript* b = HitFrom(other, 20);       // points right, a little up
    EXPECT_EQ(s.board->Balls(4, 5), occupant);
    EXPECT_EQ(occupant->Row, 4);
    EXPECT_EQ(b->Row, 3);  // up-right of an unshifted (4, 4)
    EXPECT_EQ(b->Coll, 4);
    EXPECT_TRUE(b->IsOddRow);
    EXPECT_EQ(s.board->Balls(3, 4), b);
    EXPECT_EQ(s.BallCount(), 3);
}

TEST_F(BoardLanding, ACellOutsideTheColumnsTakesTheNearestFreeCellInside) {
    struct Case {
        int row, coll;  // the touched ball at the field's edge
        float degrees;  // arriving from a side that points outside the columns
        int wantRow, wantColl;
    };
    const Case cases[] = {
        {4, 10, 10, 3, 10},   // right of an unshifted last column: its upper right
        {5, 10, 300, 6, 10},  // lower right of a shifted last column: its lower left
        {4, 0, 265, 5, 0},    // lower left of an unshifted column 0: its lower right
        {4, 0, 185, 5, 0},    // left of column 0, a little low
    };
    for (const Case& k : cases) {
        s.ClearGrid();
        BallScript* edge = s.Place(k.row, k.coll, 1);
        BallScript* b = HitFrom(edge, k.degrees);
        EXPECT_FALSE(b->gameObject().isDestroyed()) << k.degrees;
        EXPECT_EQ(b->Row, k.wantRow) << k.degrees;
        EXPECT_EQ(b->Coll, k.wantColl) << k.degrees;
        EXPECT_EQ(s.board->Balls(k.wantRow, k.wantColl), b) << k.degrees;
        EXPECT_FALSE(s.board->IsMoving);
        EXPECT_EQ(s.BallCount(), 2);
    }
}

TEST_F(BoardLanding, OnlyABallWithNoFreeCellBesideItIsThrownAway) {
    // Column 0 of an unshifted row with every neighbour inside the columns taken.
    BallScript* edge = s.Place(4, 0, 1);
    for (auto [r, c] : {std::pair{3, 0}, {4, 1}, {5, 0}}) s.Place(r, c, 2);
    BallScript* b = HitFrom(edge, 200);
    EXPECT_TRUE(b->gameObject().isDestroyed());
    EXPECT_FALSE(s.board->IsMoving);
    EXPECT_FALSE(s.board->FlyingBall);
    EXPECT_EQ(s.BallCount(), 4);
}

TEST_F(BoardLanding, WhileTheDescentIsHaltedRowFifteenIsRefused) {
    s.board->IsMoveDown = false;
    BallScript* above = s.Place(13, 4, 1);
    BallScript* low = s.Place(14, 8, 1);
    BallScript* accepted = HitFrom(above, 260);
    EXPECT_EQ(accepted->Row, 14);
    EXPECT_EQ(s.board->Balls(14, accepted->Coll), accepted);
    EXPECT_EQ(s.host.Count("ShotLanded"), 1);
    BallScript* refused = HitFrom(low, 260);
    EXPECT_TRUE(refused->gameObject().isDestroyed());
    EXPECT_EQ(s.host.Count("ShotMissed"), 2);  // the miss of the accepted ball, then the refusal
    EXPECT_FALSE(s.board->IsMoving);
    EXPECT_EQ(s.host.gameOvers, 0);
}

TEST_F(BoardLanding, ABallInTheLastRowIsStoredThenEndsTheGame) {
    BallScript* low = s.Place(19, 4, 2);
    BallScript* b = HitFrom(low, 275, 1);
    EXPECT_EQ(b->Row, 20);
    EXPECT_EQ(s.host.Count("ShotMissed"), 1);  // matched first: a miss
    EXPECT_EQ(s.host.gameOvers, 1);
}

TEST_F(BoardLanding, TheTopEdgeSnapsIntoRowZeroUnderTheBall) {
    auto* top = s.board->Top->GetComponent<engine::BoxCollider2D>();
    const float topY = s.board->InitPos.y;
    struct Case {
        float x;
        int coll;
    };
    for (Case k :
         {Case{0.05f, 5}, Case{-2.4f, 0}, Case{2.6f, 10}, Case{-9.0f, 0}, Case{9.0f, 10}}) {
        s.ClearGrid();
        BallScript* b = Flying({k.x, topY - 0.1f});
        b->OnCollisionEnter2D({top, s.board->Top, {k.x, topY}});
        EXPECT_EQ(b->Row, 0) << k.x;
        EXPECT_EQ(b->Coll, k.coll) << k.x;
        EXPECT_EQ(s.board->Balls(0, k.coll), b);
        EXPECT_NEAR(b->transform().position().y, topY, 1e-5f);
        EXPECT_NEAR(b->transform().position().x, s.CellNow(0, k.coll).x, 1e-5f);
        EXPECT_FALSE(s.board->IsMoving);
        EXPECT_TRUE(b->body()->isKinematic());
    }
}

TEST_F(BoardLanding, ATakenTopCellSendsTheBallBesideItsBall) {
    auto* top = s.board->Top->GetComponent<engine::BoxCollider2D>();
    BallScript* occupant = s.Place(0, 5, 2);
    engine::Vec2 at = occupant->transform().position().xy() + engine::Vec2{0.15f, 0};
    BallScript* b = Flying(at);
    b->OnCollisionEnter2D({top, s.board->Top, at});
    EXPECT_EQ(s.board->Balls(0, 5), occupant);
    EXPECT_EQ(b->Row, 0);
    EXPECT_EQ(b->Coll, 6);
    EXPECT_EQ(s.board->Balls(0, 6), b);
}

}  // namespace
}  // namespace hexapop
