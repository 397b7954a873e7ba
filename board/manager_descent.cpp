// The steady descent of the field, new rows at the top and the game-over collapse.
#include "board/ball_script.h"
#include "board/board_host.h"
#include "board/manager_controller.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/random/random.h"
#include "platform/render/sprite.h"

namespace hexapop {

// Must name the same object that FallDown moves, or the balls would be snapped to pixels against
// something that doesn't sink with them. It can be null when the scene has not set that object.
engine::GameObject* ManagerController::FieldAnchor() const {
    // The object that descends with the field.
    return PlayType == PlayTypes::Free || PlayType == PlayTypes::Time ? Follow : Top;
}

// Balls and anchor move by one shared step, so their distances stay fixed. At 0.15 units per
// second, a frame of 0.02 seconds lowers them by 0.003.
void ManagerController::FallDown() {
    const engine::Vec2 step = SpeedFallingDown * engine::Time::deltaTime();
    const engine::Vec3 delta{step.x, step.y, 0};
    engine::GameObject* anchor = FieldAnchor();
    for (int r = 0; r < Balls.numRow(); ++r)
        for (int c = 0; c < Balls.numColl(); ++c)
            if (BallScript* b = Balls(r, c)) {
                b->transform().Translate(delta);
                // Set on each pass, so a ball stored since the last one gets its anchor too.
                if (engine::SpriteRenderer* sprite = b->spriteRenderer())
                    sprite->pixelAnchor = anchor;
            }
    if (PlayType == PlayTypes::Free || PlayType == PlayTypes::Time) {
        if (!Follow) return;
        Follow->transform().Translate(delta);
        // The field has now sunk by one row, which leaves room for a new one. The measure goes
        // back to zero first, or the next frame would add another row.
        if (Follow->transform().localPosition.y < -BallHeight) {
            Follow->transform().localPosition = {0, 0, 0};
            ReSpawnBall();
        }
    } else if (Top) {
        Top->transform().Translate(delta);
    }
}

// Renumbers the rows one step down and fills row 0. Resting balls are not moved, because FallDown
// has already carried them the distance of a row.
void ManagerController::ReSpawnBall() {
    ++_rowDown;
    // Tested before the shift: a ball in the last row but one would be pushed into the last row,
    // and that loses the game. The grid is left as it was.
    for (int c = 0; c < NumColl; ++c)
        if (Balls(NumRow - 2, c)) {
            _isPlaying = false;
            Host().OnGameLost();
            return;
        }
    if (Follow && Top) Follow->transform().SetPosition(Top->transform().position());
    // The old row 0 keeps its shift as it becomes row 1, so the new row needs the opposite one.
    // This is why the shift is stored with each ball and can't be told from the row number.
    IsOddRow = !IsOddRow;
    // A ball in the last row would be pushed off the grid: let it fall rather than lose it.
    for (int c = 0; c < NumColl; ++c)
        if (BallScript* b = Balls(NumRow - 1, c)) CutLoose(b);
    // Runs from the bottom up so that each target row has been emptied first. From the top down,
    // row 0 would be carried through all the rows and overwrite them.
    for (int r = NumRow - 1; r >= 1; --r)
        for (int c = 0; c < NumColl; ++c) {
            BallScript* b = Balls(r - 1, c);
            if (!b) continue;
            Balls(r, c) = b;
            Balls(r - 1, c) = nullptr;
            b->Row = r;
            b->Coll = c;
            b->SetName();
        }
    for (int c = 0; c < NumCollInit; ++c) {
        int id = GetTypeBall();
        BallScript* b = GetBall(rules::CellCentre(InitPos, BallWidth, BallHeight, 0, c, IsOddRow));
        if (!b) return;
        Balls(0, c) = b;
        b->SetId(id, 0, c);
        b->circle()->SetEnabled(true);
        b->IsOddRow = IsOddRow;
    }
    // Gives one ball of each pair the colour below it. If row 1 holds colour 4 in column 2, a draw
    // of 1 turns column 1 of the new row to 4, and a draw of 0 turns column 2.
    for (auto [p, q] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{5, 6}, std::pair{7, 8}}) {
        BallScript* below = q < NumColl ? Balls(1, q) : nullptr;
        if (!below) continue;
        if (engine::Random::Range(0, 2) == 1) {
            if (BallScript* b = Balls(0, p)) b->SetId(below->Id, 0, p);
        } else {
            if (BallScript* b = Balls(0, q)) b->SetId(below->Id, 0, q);
        }
    }
}

// Begins at StartRow, so a hidden row 0 stays where it is.
void ManagerController::AniGameOver() {
    for (int r = StartRow; r < NumRow; ++r)
        for (int c = 0; c < NumColl; ++c)
            if (BallScript* b = Balls(r, c)) CutLoose(b);
}

void ManagerController::CutLoose(BallScript* ball) {
    // The cell is emptied only if it still holds this ball, so an outdated Row and Coll can't
    // remove another one.
    if (Balls.Contains(ball->Row, ball->Coll) && Balls(ball->Row, ball->Coll) == ball)
        Balls(ball->Row, ball->Coll) = nullptr;
    ball->gameObject().name = "Down";
    if (engine::SpriteRenderer* sprite = ball->spriteRenderer()) sprite->pixelAnchor.reset();
    // A kinematic body would ignore both the gravity and the push below. With the collider off,
    // the falling ball passes the resting ones without touching them.
    ball->body()->SetKinematic(false);
    ball->body()->SetGravityScale(2);
    ball->circle()->SetEnabled(false);
    float fx = static_cast<float>(engine::Random::Range(10, 100));
    float fy = static_cast<float>(engine::Random::Range(10, 100));
    ball->body()->AddForce({fx, fy});
    world().Destroy(&ball->gameObject(), 1.0f);
}

}  // namespace hexapop
