// The checks the soak tests and the player bot run between shots: silent on a sound board, and
// each fault they exist for named.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/board_invariants.h"
#include "board_test_support.h"

namespace hexapop::test {
namespace {

// A substring match lets an expected text stop before a value that varies, as "holds a ball at x"
// does before the coordinate.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// The cases below dereference the balls at (0, 0), (0, 3), (0, 4) and (1, 0), so a changed layout
// must keep those cells filled.
BoardSetup Level() {
    return {.typePlay = 3, .numTypeBall = 3, .level = 1, .levelRows = {"112233112", "120000021"}};
}

TEST(BoardInvariants, ASoundBoardHasNone) {
    BoardScene adventure(Level());
    EXPECT_EQ(CheckBoardInvariants(*adventure.board), std::vector<std::string>{});
    adventure.Shoot(10);
    ASSERT_TRUE(adventure.WaitLanded());
    // Gives the landed ball's 0.01 s snap time to finish, since a ball still off its cell would
    // itself be reported.
    adventure.Seconds(0.6f);
    EXPECT_EQ(CheckBoardInvariants(*adventure.board), std::vector<std::string>{});
}

TEST(BoardInvariants, EachFaultIsNamed) {
    struct Case {
        const char* fault;
        std::function<void(BoardScene&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"a ball dropped from its cell but left on the field",
         [](BoardScene& s) { s.board->Balls(0, 3) = nullptr; },
         "is neither in the grid, the launcher, the air nor falling"},
        {"a ball off its cell",
         [](BoardScene& s) {
             // Only the transform moves; the grid still records the ball at (0, 4), so position
             // and cell disagree.
             s.board->Balls(0, 4)->transform().Translate({0.2f, 0, 0});
         },
         "grid cell (0, 4) holds a ball at x"},
        {"a record that names another cell", [](BoardScene& s) { s.board->Balls(1, 0)->Row = 2; },
         "grid cell (1, 0) holds a ball that thinks it is at (2, 0)"},
        {"a ball hanging from nothing", [](BoardScene& s) { s.Place(5, 4, 0); },
         "ball at (5, 4) hangs from nothing"},
        {"a launcher colour gone from the field",
         [](BoardScene& s) { s.board->_firstBall->Id = 5; },
         "the launcher offers colour 5, which is not on the field"},
        {"a switched-off collider in the grid",
         [](BoardScene& s) { s.board->Balls(0, 0)->circle()->SetEnabled(false); },
         "grid cell (0, 0) holds a ball without its collider"},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one fault from showing up in the next case's findings.
        BoardScene s(Level());
        c.breakIt(s);
        auto found = CheckBoardInvariants(*s.board);
        // One matching line is enough, because a single break may upset more than one rule. On
        // failure the whole list is printed.
        EXPECT_TRUE(Mentions(found, c.message)) << c.fault << ": " << testing::PrintToString(found);
    }
}

TEST(BoardInvariants, EndlessModesKeepEveryColourCountedFromTheFirstCensus) {
    // Before the first census a seven-colour game counts only the creation's three colours.
    BoardScene rush({.typePlay = 2, .numTypeBall = 7});
    ASSERT_EQ(rush.board->NumTypeBall, 7);
    // This zero must be accepted for now; the same value becomes a fault once the census has run.
    ASSERT_EQ(rush.board->TypeBallCount[5], 0);
    EXPECT_EQ(CheckBoardInvariants(*rush.board), std::vector<std::string>{});
    rush.board->CheckBallNoDown();
    EXPECT_EQ(CheckBoardInvariants(*rush.board), std::vector<std::string>{});
    // Puts back the count that passed before the census, so only the census having run can explain
    // the new report.
    rush.board->TypeBallCount[5] = 0;
    EXPECT_TRUE(
        Mentions(CheckBoardInvariants(*rush.board), "colour 5 is counted out in an endless mode"));
}

}  // namespace
}  // namespace hexapop::test
