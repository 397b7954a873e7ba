#pragma once

#include <map>
#include <optional>
#include <vector>

#include "board/board_fills.h"
#include "board/landing.h"

namespace hexapop {

class ManagerController;

// What a player weighs before a shot, on a copy of the grid taken once: for a ball of one
// colour coming to rest in a cell, the group that pops, the balls that fall with it and, for a
// miss, how close the ball sits to the danger line. Higher is better; pops always beat misses.
class ShotJudge {
public:
    // `dangerLineY`: the world height at which resting balls end the game, if the scene has one.
    ShotJudge(const ManagerController& board, std::optional<float> dangerLineY);
    float Value(const Landing& landing, int colour);

private:
    struct SimBall {
        int Id = -1;
        bool IsOddRow = false;
    };
    // The grid's colours and shifts, in the form the board's flood fills read.
    struct SimGrid {
        int rows = 0, colls = 0;
        std::vector<SimBall> cells;
        int numRow() const { return rows; }
        int numColl() const { return colls; }
        SimBall* At(int r, int c) const {
            const SimBall& b = cells[static_cast<std::size_t>(r * colls + c)];
            return b.Id < 0 ? nullptr : const_cast<SimBall*>(&b);
        }
        SimBall& Cell(int r, int c) { return cells[static_cast<std::size_t>(r * colls + c)]; }
    };

    float RowsAboveLine(int row) const;

    SimGrid grid_;
    int startRow_ = 0;
    int balls_ = 0;
    bool adventure_ = false;
    // Height of row 0 now (from any resting ball) and the row pitch.
    std::optional<float> row0Y_;
    float rowHeight_ = 0.4f;
    std::optional<float> lineY_;
    FillMarks marks_;
    std::map<std::pair<int, int>, float> cache_;  // (cell index, colour) -> value
};

}  // namespace hexapop
