#pragma once

#include <vector>

namespace hexapop {

class BallScript;

// The board's grid `Balls`: NumRow x NumColl cells, row 0 at the top, each empty or holding the
// ball resting there. Balls leave a cell only through the board (pop, fall, row shift), so the
// cells hold plain pointers.
class BallGrid {
public:
    void Create(int numRow, int numColl) {
        numRow_ = numRow;
        numColl_ = numColl;
        cells_.assign(static_cast<std::size_t>(numRow * numColl), nullptr);
    }
    int numRow() const { return numRow_; }
    int numColl() const { return numColl_; }
    bool Contains(int r, int c) const { return r >= 0 && r < numRow_ && c >= 0 && c < numColl_; }
    BallScript* At(int r, int c) const { return cells_[Index(r, c)]; }
    BallScript*& operator()(int r, int c) { return cells_[Index(r, c)]; }
    BallScript* operator()(int r, int c) const { return cells_[Index(r, c)]; }

private:
    std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r * numColl_ + c); }
    std::vector<BallScript*> cells_;
    int numRow_ = 0;
    int numColl_ = 0;
};

}  // namespace hexapop
