/*
 * Scores a possible landing by playing it out on a copy of the grid. The constructor reads the
 * board once; Value then places the ball, removes its group, finds what still hangs on and turns
 * the result into a number, remembered per cell and colour. A judge therefore describes one moment
 * of the board, and a changed board needs a new one.
 */
#include "game/shot_judge.h"

#include <algorithm>

#include "board/ball_script.h"
#include "board/manager_controller.h"
#include "platform/core/object.h"

namespace hexapop {
namespace {

constexpr float kWasted = -3.0f;  // a ball thrown away or touching nothing

}  // namespace

ShotJudge::ShotJudge(const ManagerController& board, std::optional<float> dangerLineY)
    : lineY_(dangerLineY) {
    grid_.rows = board.Balls.numRow();
    grid_.colls = board.Balls.numColl();
    grid_.cells.assign(static_cast<std::size_t>(grid_.rows * grid_.colls), SimBall{});
    startRow_ = board.StartRow;
    adventure_ = board.PlayType == PlayTypes::Map;
    rowHeight_ = board.BallHeight > 0 ? board.BallHeight : rowHeight_;
    for (int r = 0; r < grid_.rows; ++r)
        for (int c = 0; c < grid_.colls; ++c)
            if (const BallScript* b = board.Balls(r, c)) {
                grid_.Cell(r, c) = {b->Id, b->IsOddRow};
                ++balls_;
                // Any one ball fixes the height of row 0: a ball in row 3 at height 2.0 with a
                // pitch of 0.4 puts it at 3.2. An empty grid leaves it unset.
                if (!row0Y_)
                    row0Y_ = b->transform().position().y + static_cast<float>(r) * rowHeight_;
            }
}

float ShotJudge::RowsAboveLine(int row) const {
    // With no line or no ball to measure from, 100 rows of room switches off every danger term in
    // Value.
    if (!row0Y_ || !lineY_) return 100.0f;
    float y = *row0Y_ - static_cast<float>(row) * rowHeight_;
    return (y - *lineY_) / rowHeight_;
}

float ShotJudge::Value(const Landing& landing, int colour) {
    if (!landing.kept()) return kWasted;
    const int r = landing.cell.row, c = landing.cell.coll;
    auto key = std::make_pair(r * grid_.colls + c, colour);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;

    // The balls are removed from this copy, so `grid_` stays as it was read and cached values
    // remain valid. `group` points into its cells, which must not be resized.
    SimGrid g = grid_;
    g.Cell(r, c) = {colour, landing.isOddRow};
    std::vector<SimBall*> group{g.At(r, c)};
    fills::CollectSameColour(g, rules::Cell{r, c}, startRow_, marks_, group);
    float value = 0;
    if (group.size() >= 3) {
        float lowest = 0;
        for (SimBall* b : group) {
            // The offset into the cells divided by the columns gives the row. An Id of -1 makes At
            // return null, so the next fill sees a gap here.
            std::ptrdiff_t row = (b - g.cells.data()) / grid_.colls;
            lowest = std::max(lowest, static_cast<float>(row));
            b->Id = -1;
        }
        std::array<int, rules::kColourSlots> counts{};
        std::vector<SimBall*> connected;
        fills::CollectConnected(g, startRow_, marks_, counts, connected);
        // The binary search below needs sorted pointers.
        std::sort(connected.begin(), connected.end());
        connected.erase(std::unique(connected.begin(), connected.end()), connected.end());
        int left = 0;
        for (int rr = 0; rr < g.rows; ++rr)
            for (int cc = 0; cc < g.colls; ++cc)
                if (SimBall* b = g.At(rr, cc)) {
                    // Balls above the first playable row never fall (the hidden reserve row).
                    if (rr < startRow_ ||
                        std::binary_search(connected.begin(), connected.end(), b)) {
                        ++left;
                    } else {
                        lowest = std::max(lowest, static_cast<float>(rr));
                    }
                }
        // The shot's own ball counts too: 20 balls before and 14 left means 7 removed, for a value
        // of 17.
        const int removed = balls_ + 1 - left;
        value = 10.0f + static_cast<float>(removed);
        // Clearing the low balls buys time before the danger line.
        float margin = RowsAboveLine(static_cast<int>(lowest));
        if (margin < 4) value += (4 - margin) * 2.0f;
        if (adventure_ && left == 0) value += 1000.0f;
    } else {
        // A miss: better beside its own colour (the next shot can pop it), high on the field,
        // and never near the danger line or the last rows.
        value = -2.0f + 1.5f * static_cast<float>(group.size() - 1) - 0.05f * static_cast<float>(r);
        // The group is 1 or 2 balls here, so a miss beside one of its colour in row 5 starts at
        // -0.75. With under three rows of room it drops below `kWasted`, and throwing the ball
        // away is preferred.
        float margin = RowsAboveLine(r);
        if (margin < 1.5f) {
            value -= 40.0f;
        } else if (margin < 3.0f) {
            value -= 8.0f;
        }
        if (r >= grid_.rows - 2) value -= 100.0f;
    }
    cache_[key] = value;
    return value;
}

}  // namespace hexapop
