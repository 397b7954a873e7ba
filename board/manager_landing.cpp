// Where a landing ball goes: the cell beside the ball it touched or under the top edge, and the
// forecast of a shot's landing that the aim guide shows.
#include <limits>

#include "board/ball_script.h"
#include "board/manager_controller.h"
#include "board/tranform_extention.h"
#include "platform/core/object.h"

namespace hexapop {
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

// The landing on `side` of `anchor`.
Landing Beside(const ManagerController& board, const BallScript& anchor, rules::Side side) {
    Landing l;
    l.cell = rules::NeighbourCell({anchor.Row, anchor.Coll}, anchor.IsOddRow, side);
    l.isOddRow = rules::NeighbourShift(anchor.IsOddRow, side);
    l.position =
        anchor.transform().position() + engine::Vec3(board.Directs[static_cast<std::size_t>(side)]);
    return l;
}

}  // namespace

Landing ManagerController::LandingBeside(const BallScript& touched, engine::Vec2 arrived) const {
    float angle = TranformExtention::CallAngle(touched.transform(), arrived);
    if (angle < 0) angle += 360;
    rules::Side side = rules::LandingSide(angle);
    rules::Cell cell = rules::NeighbourCell({touched.Row, touched.Coll}, touched.IsOddRow, side);
    bool inGrid = cell.row >= 0 && cell.row < NumRow && cell.coll >= 0 && cell.coll < NumCollInit;
    // A shallow touch can point into a filled cell, and a touch at the field's edge outside the
    // columns: take the free cell beside `touched` nearest to where the ball is, so that no
    // resting ball is overwritten and no shot is lost. Only a ball with no free cell beside it
    // is thrown away.
    if (!inGrid || Balls(cell.row, cell.coll))
        inGrid = NearestFreeSide(*this, touched, arrived, side);
    Landing l = Beside(*this, touched, side);
    if (!IsMoveDown && l.cell.row >= 15)
        l.kind = LandingKind::TooLow;
    else
        l.kind = inGrid ? LandingKind::Cell : LandingKind::Outside;
    return l;
}

Landing ManagerController::LandingAtTop(engine::Vec2 arrived) const {
    Landing l;
    l.kind = LandingKind::Cell;
    l.cell = {0, rules::SnapColumn(arrived.x, BallWidth, NumColl, IsOddRow)};
    l.isOddRow = IsOddRow;
    l.position = {InitPos.x + BallWidth * static_cast<float>(l.cell.coll) +
                      (IsOddRow ? BallWidth * 0.5f : 0.0f),
                  TopRowY(), 0};
    if (const BallScript* occupant = Balls(l.cell.row, l.cell.coll)) {
        // The cell under the ball is taken: go beside the ball there instead.
        rules::Side side{};
        if (!NearestFreeSide(*this, *occupant, arrived, side)) {
            l.kind = LandingKind::NoRoom;
            return l;
        }
        l = Beside(*this, *occupant, side);
        l.kind = LandingKind::Cell;
    }
    return l;
}

ShotForecast ManagerController::ForecastShot(float degrees) const {
    ShotForecast f;
    // Asked every frame while aiming: the grid is read once for the path and the landing.
    std::vector<ShotObstacle> obstacles;
    std::vector<BallScript*> balls;
    ShotObstacles(obstacles, &balls);
    f.path = TraceAgainst(degrees, obstacles);
    if (f.path.hitCeiling) {
        f.landing = LandingAtTop(f.path.end());
    } else if (f.path.hitObstacle >= 0) {
        f.landing =
            LandingBeside(*balls[static_cast<std::size_t>(f.path.hitObstacle)], f.path.end());
    }
    return f;
}

}  // namespace hexapop
