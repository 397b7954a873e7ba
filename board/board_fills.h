#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "board/board_rules.h"

namespace hexapop {

// Visited marks for the flood fills, one per grid cell, cleared in O(1) by a generation count so
// that a fill allocates nothing once the board is built.
class FillMarks {
public:
    void Begin(int numRow, int numColl) {
        numColl_ = numColl;
        std::size_t n = static_cast<std::size_t>(numRow * numColl);
        if (marks_.size() != n) {
            marks_.assign(n, 0);
            generation_ = 0;
        }
        if (++generation_ == 0) {  // wrapped: start over
            std::fill(marks_.begin(), marks_.end(), 0);
            generation_ = 1;
        }
    }
    bool Has(int r, int c) const { return marks_[Index(r, c)] == generation_; }
    void Set(int r, int c) { marks_[Index(r, c)] = generation_; }

private:
    std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r * numColl_ + c); }
    std::vector<std::uint32_t> marks_;
    std::uint32_t generation_ = 0;
    int numColl_ = 0;
};

// The board's two depth-first flood fills over a grid type with `numRow()`, `numColl()` and
// `At(r, c)` giving a ball pointer (null for an empty cell); a ball has `Id` and `IsOddRow`.
// Both visit right, left, straight up, straight down, then the diagonal cell above and the one
// below in the other column (c + 1 for a shifted ball, c - 1 for an unshifted one), and go on
// from a newly found ball before trying the next direction.
namespace fills {

// One fill step in the fixed order; `upBound` is the lowest row the straight-up step may reach
// (plus one), `diagUpBound` the same for the diagonal step up.
template <class Grid, class Visit>
void ForEachNeighbour(const Grid& g, int r, int c, bool shifted, int upBound, int diagUpBound,
                      Visit&& visit) {
    const int numRow = g.numRow(), numColl = g.numColl();
    const int dc = shifted ? 1 : -1;
    const bool diagCollOk = shifted ? c + 1 < numColl : c > 0;
    if (c + 1 < numColl) visit(r, c + 1);
    if (c > 0) visit(r, c - 1);
    if (r > upBound) visit(r - 1, c);
    if (r + 1 < numRow) visit(r + 1, c);
    if (r > diagUpBound && diagCollOk) visit(r - 1, c + dc);
    if (r + 1 < numRow && diagCollOk) visit(r + 1, c + dc);
}

template <class Grid, class Ball>
void SameColourFrom(const Grid& g, int r, int c, bool shifted, int id, int startRow,
                    FillMarks& marks, std::vector<Ball*>& out) {
    ForEachNeighbour(g, r, c, shifted, startRow, startRow, [&](int nr, int nc) {
        Ball* b = g.At(nr, nc);
        if (!b || b->Id != id || marks.Has(nr, nc)) return;
        marks.Set(nr, nc);
        out.push_back(b);
        SameColourFrom(g, nr, nc, b->IsOddRow, id, startRow, marks, out);
    });
}

// `Check`: appends to `out` (which holds `start` already) every ball of `start`'s colour
// connected to it, never stepping up into a row above `startRow`.
template <class Grid, class Ball>
void CollectSameColour(const Grid& g, rules::Cell start, int startRow, FillMarks& marks,
                       std::vector<Ball*>& out) {
    marks.Begin(g.numRow(), g.numColl());
    Ball* b = g.At(start.row, start.coll);
    if (!b) return;
    marks.Set(start.row, start.coll);
    SameColourFrom(g, start.row, start.coll, b->IsOddRow, b->Id, startRow, marks, out);
}

template <class Grid, class Ball>
void ConnectedFrom(const Grid& g, int r, int c, bool shifted, int startRow, FillMarks& marks,
                   std::array<int, rules::kColourSlots>& counts, std::vector<Ball*>& out) {
    ForEachNeighbour(g, r, c, shifted, 0, startRow, [&](int nr, int nc) {
        Ball* b = g.At(nr, nc);
        if (!b || marks.Has(nr, nc)) return;
        marks.Set(nr, nc);
        if (b->Id >= 0 && b->Id < rules::kColourSlots) ++counts[static_cast<std::size_t>(b->Id)];
        out.push_back(b);
        ConnectedFrom(g, nr, nc, b->IsOddRow, startRow, marks, counts, out);
    });
}

// The census (`CheckBallNoDown` steps 1 and 3): `out` = every ball connected to a row-0 ball,
// row 0's balls included, each counted in `counts` by colour. Each row-0 ball is appended and
// counted as a starting ball even when an earlier fill already reached it.
template <class Grid, class Ball>
void CollectConnected(const Grid& g, int startRow, FillMarks& marks,
                      std::array<int, rules::kColourSlots>& counts, std::vector<Ball*>& out) {
    out.clear();
    marks.Begin(g.numRow(), g.numColl());
    for (int c = 0; c < g.numColl(); ++c) {
        Ball* b = g.At(0, c);
        if (!b) continue;
        if (b->Id >= 0 && b->Id < rules::kColourSlots) ++counts[static_cast<std::size_t>(b->Id)];
        out.push_back(b);
        marks.Set(0, c);
        ConnectedFrom(g, 0, c, b->IsOddRow, startRow, marks, counts, out);
    }
}

}  // namespace fills
}  // namespace hexapop
