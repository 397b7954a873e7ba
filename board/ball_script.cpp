/*
 * Turns a ball's first valid contact in flight into a cell of the board's grid, and keeps the
 * ball's record, looks and bonus marker in step with that. OnCollisionEnter2D picks the landing:
 * the top edge leads to LandOnTop, a ball resting in the grid to LandOnBall. Both stop the body,
 * ask the board for a Landing, and then either store this ball in `Balls` and call CheckEat or
 * destroy it. The board's FlyingBall and IsMoving are the shared state that says whether a shot is
 * still under way.
 */
#include "board/ball_script.h"

#include "board/board_host.h"
#include "board/board_rules.h"
#include "board/manager_controller.h"
#include "board/tranform_extention.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"

namespace hexapop {

void BallScript::Awake() {
    renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    body_ = gameObject().GetComponent<engine::Rigidbody2D>();
    circle_ = gameObject().GetComponent<engine::CircleCollider2D>();
}

void BallScript::SetId(int id, int row, int coll) {
    Id = id;
    Row = row;
    Coll = coll;
    ManagerController* board = ManagerController::Instance.get();
    // An id without an image still becomes the ball's colour; the sprite just stays as it was.
    if (renderer_ && board && id >= 0 && id < static_cast<int>(board->BallImgs.size()))
        renderer_->sprite = board->BallImgs[static_cast<std::size_t>(id)];
    SetName();
}

void BallScript::SetName() {
    gameObject().name =
        "Ball[" + std::to_string(Row) + "," + std::to_string(Coll) + "]= " + std::to_string(Id);
}

void BallScript::OnSpawn() {
    // A ball from the pool starts plain, resting and out of the physics until it is placed.
    Row = Coll = 0;
    IsOddRow = false;
    BonusIndex = 0;
    // Pooled objects are reused, so a marker left from the last use would otherwise show on a ball
    // whose BonusIndex is 0.
    ReleaseMarker();
    if (renderer_) renderer_->pixelAnchor.reset();
    if (body_) {
        body_->SetKinematic(true);
        body_->SetVelocity({0, 0});
        body_->SetAngularVelocity(0);
        body_->SetGravityScale(0);
        body_->SetBullet(false);
    }
    if (circle_) circle_->SetEnabled(false);
}

void BallScript::OnDespawn() {
    ReleaseMarker();
}

void BallScript::AttachMarker(engine::GameObject* marker) {
    ReleaseMarker();
    // A null marker is a way to clear the ball: the old one has already gone back to the pool.
    if (!marker) return;
    marker->transform().SetParent(&transform(), false);
    marker->transform().localPosition = {0, 0, 0};
    marker_ = marker;
}

void BallScript::ReleaseMarker() {
    // The handle is emptied before the marker is handed on, so a second call finds nothing and the
    // marker cannot be returned to the pool twice.
    engine::GameObject* m = marker_.get();
    marker_.reset();
    if (!m) return;
    m->transform().SetParent(nullptr, true);
    world().pool().Despawn(m);
}

void BallScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    ManagerController* board = ManagerController::Instance.get();
    // Both landings reset FlyingBall, so later contacts of the same ball stop here and a shot
    // lands once.
    if (!board || board->FlyingBall.get() != this || !collision.gameObject) return;
    if (collision.gameObject->tag == "Top") {
        LandOnTop(*board);
    } else if (collision.gameObject->tag == "Ball") {
        // Row and Coll alone prove nothing, since a freshly spawned ball also says (0, 0); the
        // cell must hold this very pointer. Contains comes first because the grid lookup has no
        // range check.
        BallScript* other = collision.gameObject->GetComponent<BallScript>();
        // Only a ball resting in the grid can take a landing ball beside it.
        if (other && board->Balls.Contains(other->Row, other->Coll) &&
            board->Balls(other->Row, other->Coll) == other)
            LandOnBall(*board, *other);
    }
}

// Changes only the record and the position; the grid cell itself is not written here.
void BallScript::SetMatrixPos() {
    ManagerController* found = ManagerController::Instance.get();
    if (!found) return;
    ManagerController& board = *found;
    Row = 0;
    IsOddRow = board.IsOddRow;
    Coll = rules::SnapColumn(transform().position().x, board.BallWidth, ManagerController::NumColl,
                             board.IsOddRow);
    float x = board.InitPos.x + board.BallWidth * static_cast<float>(Coll) +
              (board.IsOddRow ? board.BallWidth * 0.5f : 0.0f);
    transform().SetPosition({x, board.TopRowY(), 0});
}

void BallScript::TakeCell(const Landing& landing) {
    Row = landing.cell.row;
    Coll = landing.cell.coll;
    IsOddRow = landing.isOddRow;
}

void BallScript::RestUpright() {
    // A wall can set a flying ball spinning; in its cell it stands like its neighbours, its
    // highlight where theirs is.
    body_->SetAngularVelocity(0);
    transform().SetEulerAngles({0, 0, 0});
}

void BallScript::LandOnTop(ManagerController& board) {
    body_->SetVelocity({0, 0});
    RestUpright();
    body_->SetKinematic(true);
    board.IsMoving = false;
    Landing landing = board.LandingAtTop(transform().position().xy());
    // A refused landing ends before TakeCell and before the grid is written, so no cell is left
    // pointing at the destroyed ball.
    if (!landing.kept()) {
        board.FlyingBall.reset();
        world().Destroy(&gameObject());
        return;
    }
    TakeCell(landing);
    transform().SetPosition(landing.position);
    SetName();
    // The grid must hold the ball before CheckEat: a same-colour fill reads its starting ball from
    // the grid and finds nothing in an empty cell.
    board.Balls(Row, Coll) = this;
    board.FlyingBall.reset();
    board.CheckEat(this);
    if (Row > ManagerController::NumRow - 2) board.Host().OnGameLost();
}

void BallScript::LandOnBall(ManagerController& board, BallScript& other) {
    board.FlyingBall.reset();
    body_->SetKinematic(true);
    body_->SetVelocity({0, 0});
    RestUpright();
    Landing landing = board.LandingBeside(other, transform().position().xy());
    TakeCell(landing);
    // The slide is only visual. Row, Coll and the grid entry are settled at once and do not wait
    // for it.
    world().tweens().Move(&gameObject(), landing.position, 0.01f).SetEase(engine::Ease::Linear);
    SetName();

    // This branch does not return, so the last-row test at the end also runs for a ball thrown
    // away here, using the row TakeCell stored.
    if (landing.kind == LandingKind::TooLow) {
        world().Destroy(&gameObject());
        board.Host().OnShotMissed();
        board.IsMoving = false;
    } else if (!landing.kept()) {
        // Dropped without a word to the host: neither a miss nor a landing is reported, and the
        // last-row test is skipped.
        world().Destroy(&gameObject());
        board.IsMoving = false;
        return;
    } else {
        board.Balls(Row, Coll) = this;
        board.CheckEat(this);
        board.IsMoving = false;
        board.Host().OnShotLanded();
    }
    // With 21 rows the test holds from row 20, the last one; row 19 is still in play.
    if (Row > ManagerController::NumRow - 2) board.Host().OnGameLost();
}

}  // namespace hexapop
