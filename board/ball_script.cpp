#include "board/ball_script.h"

#include <limits>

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
    ManagerController* board = ManagerController::Instance;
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
    ReleaseMarker();
    if (body_) {
        body_->SetKinematic(true);
        body_->SetVelocity({0, 0});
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
    if (!marker) return;
    marker->transform().SetParent(&transform(), false);
    marker->transform().localPosition = {0, 0, 0};
    marker_ = marker;
}

void BallScript::ReleaseMarker() {
    engine::GameObject* m = marker_.get();
    marker_.reset();
    if (!m) return;
    m->transform().SetParent(nullptr, true);
    world().pool().Despawn(m);
}

void BallScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    ManagerController* board = ManagerController::Instance;
    if (!board || board->FlyingBall.get() != this || !collision.gameObject) return;
    if (collision.gameObject->tag == "Top") {
        LandOnTop(*board);
    } else if (collision.gameObject->tag == "Ball") {
        BallScript* other = collision.gameObject->GetComponent<BallScript>();
        // Only a ball resting in the grid can take a landing ball beside it.
        if (other && board->Balls.Contains(other->Row, other->Coll) &&
            board->Balls(other->Row, other->Coll) == other)
            LandOnBall(*board, *other);
    }
}

void BallScript::SetMatrixPos() {
    ManagerController& board = *ManagerController::Instance;
    Row = 0;
    IsOddRow = board.IsOddRow;
    Coll = rules::SnapColumn(transform().position().x, board.BallWidth, ManagerController::NumColl,
                             board.IsOddRow);
    float x = board.InitPos.x + board.BallWidth * static_cast<float>(Coll) +
              (board.IsOddRow ? board.BallWidth * 0.5f : 0.0f);
    transform().SetPosition({x, board.TopRowY(), 0});
}

namespace {

// The free cell beside `anchor` nearest to `from` (the landing ball), inside the rows and the
// landing columns; false when every neighbour is taken.
bool NearestFreeSide(const ManagerController& board, const BallScript& anchor, engine::Vec2 from,
                     rules::Side& side) {
    engine::Vec2 centre = anchor.transform().position().xy();
    float best = std::numeric_limits<float>::infinity();
    bool found = false;
    for (int s = 0; s < 6; ++s) {
        auto candidate = static_cast<rules::Side>(s);
        rules::Cell cell =
            rules::NeighbourCell({anchor.Row, anchor.Coll}, anchor.IsOddRow, candidate);
        if (cell.row < 0 || cell.row >= ManagerController::NumRow || cell.coll < 0 ||
            cell.coll >= board.NumCollInit || board.Balls(cell.row, cell.coll))
            continue;
        float d = engine::Vec2::Distance(centre + board.Directs[static_cast<std::size_t>(s)], from);
        if (d < best) {
            best = d;
            side = candidate;
            found = true;
        }
    }
    return found;
}

}  // namespace

void BallScript::LandOnTop(ManagerController& board) {
    body_->SetVelocity({0, 0});
    body_->SetKinematic(true);
    board.IsMoving = false;
    engine::Vec2 arrived = transform().position().xy();
    SetMatrixPos();
    if (BallScript* occupant = board.Balls(Row, Coll)) {
        // The cell under the ball is taken: go beside the ball there instead.
        rules::Side side{};
        if (!NearestFreeSide(board, *occupant, arrived, side)) {
            board.FlyingBall.reset();
            world().Destroy(&gameObject());
            return;
        }
        rules::Cell cell =
            rules::NeighbourCell({occupant->Row, occupant->Coll}, occupant->IsOddRow, side);
        Row = cell.row;
        Coll = cell.coll;
        IsOddRow = rules::NeighbourShift(occupant->IsOddRow, side);
        transform().SetPosition(occupant->transform().position() +
                                engine::Vec3(board.Directs[static_cast<std::size_t>(side)]));
    }
    SetName();
    board.Balls(Row, Coll) = this;
    board.FlyingBall.reset();
    board.CheckEat(this);
    if (Row > ManagerController::NumRow - 2 && board.host) board.host->ShowGameOver();
}

void BallScript::LandOnBall(ManagerController& board, BallScript& other) {
    board.FlyingBall.reset();
    body_->SetKinematic(true);
    body_->SetVelocity({0, 0});
    engine::Vec2 arrived = transform().position().xy();
    float angle = TranformExtention::CallAngle(other.transform(), arrived);
    if (angle < 0) angle += 360;
    rules::Side side = rules::LandingSide(angle);
    rules::Cell cell = rules::NeighbourCell({other.Row, other.Coll}, other.IsOddRow, side);
    bool inGrid = cell.row >= 0 && cell.row < ManagerController::NumRow && cell.coll >= 0 &&
                  cell.coll < board.NumCollInit;
    // A shallow touch can point into a filled cell: take the free cell beside `other` nearest
    // to where the ball is, so that no resting ball is overwritten.
    if (inGrid && board.Balls(cell.row, cell.coll)) {
        inGrid = NearestFreeSide(board, other, arrived, side);
        if (inGrid) cell = rules::NeighbourCell({other.Row, other.Coll}, other.IsOddRow, side);
    }
    Row = cell.row;
    Coll = cell.coll;
    IsOddRow = rules::NeighbourShift(other.IsOddRow, side);
    engine::Vec3 to =
        other.transform().position() + engine::Vec3(board.Directs[static_cast<std::size_t>(side)]);
    world().tweens().Move(&gameObject(), to, 0.01f).SetEase(engine::Ease::Linear);
    SetName();

    if (!board.IsMoveDown && Row >= 15) {
        world().Destroy(&gameObject());
        if (board.host) board.host->PlaySoundBoomFail();
        board.IsMoving = false;
    } else if (!inGrid) {
        world().Destroy(&gameObject());
        board.IsMoving = false;
        return;
    } else {
        board.Balls(Row, Coll) = this;
        board.CheckEat(this);
        board.IsMoving = false;
        if (board.host) board.host->PauseAooga();
    }
    if (Row > ManagerController::NumRow - 2 && board.host) board.host->ShowGameOver();
}

}  // namespace hexapop
