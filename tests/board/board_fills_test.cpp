// The board's flood fills on plain grids: their visiting order and their bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_fills.h"

namespace hexapop {
namespace {

struct TestBall {
    int Id = 0;
    bool IsOddRow = false;
    int Row = 0, Coll = 0;
};

// A grid from text rows: a digit is a ball of that colour, '.' an empty cell; row r is shifted
// when r is odd (a fresh board).
class TestGrid {
public:
    explicit TestGrid(std::vector<std::string> rows)
        : rows_(int(rows.size())), colls_(int(rows[0].size())) {
        balls_.resize(std::size_t(rows_ * colls_));
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < colls_; ++c)
                if (rows[std::size_t(r)][std::size_t(c)] != '.')
                    balls_[Index(r, c)] = {rows[std::size_t(r)][std::size_t(c)] - '0', r % 2 == 1,
                                           r, c};
        for (auto& b : balls_) present_.push_back(b.Row || b.Coll || b.Id || b.IsOddRow);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < colls_; ++c)
                present_[Index(r, c)] = rows[std::size_t(r)][std::size_t(c)] != '.';
    }
    int numRow() const { return rows_; }
    int numColl() const { return colls_; }
    TestBall* At(int r, int c) const {
        return present_[Index(r, c)] ? const_cast<TestBall*>(&balls_[Index(r, c)]) : nullptr;
    }

private:
    std::size_t Index(int r, int c) const { return std::size_t(r * colls_ + c); }
    int rows_, colls_;
    std::vector<TestBall> balls_;
    std::vector<bool> present_;
};

std::vector<std::pair<int, int>> Cells(const std::vector<TestBall*>& balls) {
    std::vector<std::pair<int, int>> out;
    for (auto* b : balls) out.emplace_back(b->Row, b->Coll);
    return out;
}

TEST(BoardFills, SameColourVisitsInTheFixedOrderDepthFirst) {
    // From (2, 2), unshifted: right (2,3) first; from there up-left (1,2), whose left (1,1)
    // leads down to (2,1) and on to (3,1) and its right (3,2).
    TestGrid g({".....", ".11..", ".111.", ".11..", "....."});
    FillMarks marks;
    std::vector<TestBall*> out{g.At(2, 2)};
    fills::CollectSameColour(g, {2, 2}, 0, marks, out);
    EXPECT_EQ(Cells(out), (std::vector<std::pair<int, int>>{
                              {2, 2}, {2, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}, {3, 2}}));
}

TEST(BoardFills, EachDirectionInTurn) {
    // Two same-coloured balls around the start that do not touch each other: the fill's order
    // of directions decides which comes first.
    struct Case {
        std::vector<std::string> rows;
        rules::Cell start;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {{"...", "111", "..."}, {1, 1}, {{1, 1}, {1, 2}, {1, 0}}},     // right, then left
        {{"...", ".1.", "..."}, {1, 1}, {{1, 1}}},                     // alone
        {{"..1.", "..1.", "..1."}, {1, 2}, {{1, 2}, {0, 2}, {2, 2}}},  // up, then down
        {{"..1.", "..1.", "...1"}, {1, 2}, {{1, 2}, {0, 2}, {2, 3}}},  // up, down-right (shifted)
        {{"....", ".1..", "..1.", ".1.."}, {2, 2}, {{2, 2}, {1, 1}, {3, 1}}},  // diagonals
    };
    FillMarks marks;
    for (const Case& k : cases) {
        TestGrid g(k.rows);
        std::vector<TestBall*> out{g.At(k.start.row, k.start.coll)};
        fills::CollectSameColour(g, k.start, 0, marks, out);
        EXPECT_EQ(Cells(out), k.expected) << k.rows[1] << "/" << k.rows[2];
    }
}

TEST(BoardFills, SameColourGoesDeepBeforeTheNextDirection) {
    // From (0, 0): right to (0,1), on to (0,2), then from (0,2) down to (1,2) before the fill
    // returns to try (0,0)'s other directions.
    TestGrid g({"1112", "2212", "1222"});
    FillMarks marks;
    std::vector<TestBall*> out{g.At(0, 0)};
    fills::CollectSameColour(g, {0, 0}, 0, marks, out);
    EXPECT_EQ(Cells(out), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
}

TEST(BoardFills, SameColourNeverStepsAboveStartRow) {
    TestGrid g({"111", "111", "..."});
    FillMarks marks;
    std::vector<TestBall*> out{g.At(1, 1)};
    fills::CollectSameColour(g, {1, 1}, 1, marks, out);
    EXPECT_EQ(Cells(out), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 0}}));
    // From row 0 itself the fill may run along row 0 and down.
    out = {g.At(0, 0)};
    fills::CollectSameColour(g, {0, 0}, 1, marks, out);
    EXPECT_EQ(out.size(), 6u);
}

TEST(BoardFills, CensusFindsEveryBallHangingFromRowZero) {
    TestGrid g({"1..2", "3...", "....", "..4."});
    FillMarks marks;
    std::array<int, rules::kColourSlots> counts{};
    std::vector<TestBall*> out;
    fills::CollectConnected(g, 1, marks, counts, out);
    EXPECT_EQ(Cells(out), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 3}}));
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[3], 1);
    EXPECT_EQ(counts[4], 0);  // (3, 2) hangs from nothing
}

TEST(BoardFills, CensusCountsARowZeroBallReachedEarlierTwice) {
    TestGrid g({"11.", "...", "..."});
    FillMarks marks;
    std::array<int, rules::kColourSlots> counts{};
    std::vector<TestBall*> out;
    fills::CollectConnected(g, 0, marks, counts, out);
    EXPECT_EQ(Cells(out), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 1}}));
    EXPECT_EQ(counts[1], 3);
}

TEST(BoardFills, FillsStayInsideTheGrid) {
    // Corners and edges of a full grid: every ball found once, nothing read outside.
    TestGrid g({"111", "111", "111", "111"});
    FillMarks marks;
    for (int r : {0, 3})
        for (int c : {0, 2}) {
            std::vector<TestBall*> out{g.At(r, c)};
            fills::CollectSameColour(g, {r, c}, 0, marks, out);
            EXPECT_EQ(out.size(), 12u) << r << "," << c;
        }
}

}  // namespace
}  // namespace hexapop
