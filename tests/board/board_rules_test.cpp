// The board's fixed tables and grid maths, without a scene.
#include <gtest/gtest.h>

#include <map>

#include "board/board_rules.h"
#include "board/tranform_extention.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace hexapop {
namespace {

using rules::Cell;
using rules::Side;

// The circle is split into six 60-degree sectors, each including its lower bound and excluding its
// upper one, so 30.0 is already UpRight while 29.99 is still Right. Right is the one sector that
// wraps through zero, from 330 to 360 and from 0 to 30, which is why it appears at both ends of
// the table.
TEST(BoardRules, LandingSideIncludesLowerBoundOfEachRange) {
    const std::pair<float, Side> cases[] = {
        {0.0f, Side::Right},       {29.99f, Side::Right},     {30.0f, Side::UpRight},
        {89.99f, Side::UpRight},   {90.0f, Side::UpLeft},     {149.99f, Side::UpLeft},
        {150.0f, Side::Left},      {209.99f, Side::Left},     {210.0f, Side::DownLeft},
        {269.99f, Side::DownLeft}, {270.0f, Side::DownRight}, {329.99f, Side::DownRight},
        {330.0f, Side::Right},     {359.99f, Side::Right},
    };
    for (auto [angle, side] : cases) EXPECT_EQ(rules::LandingSide(angle), side) << angle;
}

// A shifted row sits half a ball to the right, so the column of an upper or lower neighbour
// depends on the shift: up-right of (5, 4) is (4, 5) from a shifted row but (4, 4) from an
// unshifted one. Left and Right stay in the row and ignore it.
TEST(BoardRules, NeighbourCellsDependOnTheRowShift) {
    const Cell at{5, 4};
    // side, shifted row, unshifted row
    const std::tuple<Side, Cell, Cell> cases[] = {
        {Side::Right, {5, 5}, {5, 5}},     {Side::Left, {5, 3}, {5, 3}},
        {Side::UpRight, {4, 5}, {4, 4}},   {Side::UpLeft, {4, 4}, {4, 3}},
        {Side::DownRight, {6, 5}, {6, 4}}, {Side::DownLeft, {6, 4}, {6, 3}},
    };
    for (auto [side, shifted, plain] : cases) {
        EXPECT_EQ(rules::NeighbourCell(at, true, side), shifted) << int(side);
        EXPECT_EQ(rules::NeighbourCell(at, false, side), plain) << int(side);
    }
    // A sideways step keeps the row's shift and a step up or down flips it, so a walk over the
    // grid has to carry the new shift along with the new cell.
    EXPECT_TRUE(rules::NeighbourShift(true, Side::Left));
    EXPECT_FALSE(rules::NeighbourShift(true, Side::UpLeft));
    EXPECT_TRUE(rules::NeighbourShift(false, Side::DownRight));
}

// Column 0 of an unshifted row lies at -5.3 widths and column 10 ten widths further, at 4.7. A
// shifted row adds half a width, giving -4.8 and 5.2. Rows go downwards, so row 3 is three ball
// heights below the start.
TEST(BoardRules, CellCentresOfElevenColumns) {
    const float w = rules::BallWidthFor({0.45f, 0.45f});
    const float h = rules::BallHeightFor({0.45f, 0.45f});
    EXPECT_FLOAT_EQ(w, 0.46f);
    EXPECT_FLOAT_EQ(h, 0.45f * 0.8509035f + 0.01f);
    const engine::Vec2 init{rules::InitPosX(w, 11), 2.0f};
    EXPECT_NEAR(rules::CellCentre(init, w, h, 0, 0, false).x, -5.3f * w, 1e-5f);
    EXPECT_NEAR(rules::CellCentre(init, w, h, 0, 10, false).x, 4.7f * w, 1e-5f);
    EXPECT_NEAR(rules::CellCentre(init, w, h, 1, 0, true).x, -4.8f * w, 1e-5f);
    EXPECT_NEAR(rules::CellCentre(init, w, h, 1, 10, true).x, 5.2f * w, 1e-5f);
    EXPECT_NEAR(rules::CellCentre(init, w, h, 3, 0, true).y, 2.0f - 3 * h, 1e-5f);
}

// The limit of 9:16 itself, 0.5625, still gives 11 columns; anything wider, such as 0.5626, gives
// 13.
TEST(BoardRules, ColumnsByAspect) {
    EXPECT_EQ(rules::ColumnsForAspect(9.0f / 16.0f), 11);
    EXPECT_EQ(rules::ColumnsForAspect(0.5f), 11);
    EXPECT_EQ(rules::ColumnsForAspect(0.5626f), 13);
    EXPECT_EQ(rules::ColumnsForAspect(0.75f), 13);
}

TEST(BoardRules, SnapColumnTruncatesAndClamps) {
    const float w = 0.46f;
    EXPECT_EQ(rules::SnapColumn(-5.3f * w, w, 11, false), 0);
    EXPECT_EQ(rules::SnapColumn(4.7f * w, w, 11, false), 10);
    EXPECT_EQ(rules::SnapColumn(5.2f * w, w, 11, true), 10);
    // Zero lies between the centres of column 5 (-0.3 widths) and column 6 (0.7 widths) and goes
    // to column 5.
    EXPECT_EQ(rules::SnapColumn(0.0f, w, 11, false), 5);
    // Positions far outside the field end in the first or last column, so the result can index a
    // row directly. The last column follows the column count passed in: 10 of 11, 12 of 13.
    EXPECT_EQ(rules::SnapColumn(-9.0f, w, 11, false), 0);
    EXPECT_EQ(rules::SnapColumn(9.0f, w, 11, true), 10);
    EXPECT_EQ(rules::SnapColumn(9.0f, w, 13, false), 12);
}

// The angle is in degrees from the positive x axis, counter-clockwise, and signed: straight down
// is -90, not 270. The LandingSide table above works with 0 to 360 instead.
TEST(BoardRules, CallAngle) {
    engine::World w;
    engine::GameObject* o = w.CreateObject("o");
    const auto& t = o->transform();
    EXPECT_FLOAT_EQ(TranformExtention::CallAngle(t, {0, 1}), 90.0f);
    EXPECT_NEAR(TranformExtention::CallAngle(t, {-1, 0}), 180.0f, 1e-4f);
    EXPECT_FLOAT_EQ(TranformExtention::CallAngle(t, {0, -1}), -90.0f);
    o->transform().localPosition = {1, 1, 0};
    EXPECT_FLOAT_EQ(TranformExtention::CallAngle(t, {2, 2}), 45.0f);
}

// The points belong to the group as a whole and not to each ball: 3 or 4 balls give 10, 5 to 9
// give 20, and from 10 on it stays at 30 however large the group.
TEST(BoardRules, PointsByGroupSize) {
    const std::pair<int, int> cases[] = {{3, 10}, {4, 10}, {5, 20}, {9, 20}, {10, 30}, {40, 30}};
    for (auto [n, points] : cases) EXPECT_EQ(rules::PointsForGroup(n), points) << n;
}

// Upper bounds belong to the lower tier: 40 is still tier 1 and 41 is tier 2. Past 150 the tier
// drops back to 0 instead of staying at 3.
TEST(BoardRules, BonusTiers) {
    const std::pair<int, int> cases[] = {{20, 0}, {21, 1},  {40, 1},  {41, 2}, {60, 2},
                                         {61, 3}, {150, 3}, {151, 0}, {500, 0}};
    for (auto [n, tier] : cases) EXPECT_EQ(rules::BonusTier(n), tier) << n;
}

// Each result is fed back in as the previous combo. After 8 comes 2, so 1 is reached only from 0,
// the value a miss leaves behind.
TEST(BoardRules, ComboLadderWrapsFromEightToTwo) {
    std::vector<int> ladder;
    int combo = 0;
    for (int i = 0; i < 10; ++i) ladder.push_back(combo = rules::NextCombo(combo));
    EXPECT_EQ(ladder, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 2, 3}));
}

TEST(BoardRules, StarsByTime) {
    EXPECT_EQ(rules::StarsForTime(0), 3);
    EXPECT_EQ(rules::StarsForTime(30), 3);
    EXPECT_EQ(rules::StarsForTime(31), 2);
    EXPECT_EQ(rules::StarsForTime(60), 2);
    EXPECT_EQ(rules::StarsForTime(61), 1);
}

// The key is made of mode, colour count and level. The mode number differs from the menu's: Time
// writes 3 and Map writes 2. Scores are stored under these strings, so a changed number would cut
// players off from their old bests.
TEST(BoardRules, BestScoreKeysPerMode) {
    EXPECT_EQ(rules::BestScoreKey(PlayTypes::Free, 3, 0), "Best-1-3-0");
    EXPECT_EQ(rules::BestScoreKey(PlayTypes::Time, 5, 0), "Best-3-5-0");
    EXPECT_EQ(rules::BestScoreKey(PlayTypes::Map, 7, 12), "Best-2-7-12");
}

// A count of 7 lists eight ids, 0 to 7, and an unsupported count gives an empty list. For an
// unknown menu number such as 9 the second argument, the current mode, is returned.
TEST(BoardRules, ColourListsAndMenuModes) {
    EXPECT_EQ(rules::ColourList(3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rules::ColourList(5), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rules::ColourList(7), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(rules::ColourList(4).empty());
    EXPECT_EQ(rules::PlayTypeFromMenu(1, PlayTypes::Map), PlayTypes::Free);
    EXPECT_EQ(rules::PlayTypeFromMenu(2, PlayTypes::Free), PlayTypes::Time);
    EXPECT_EQ(rules::PlayTypeFromMenu(3, PlayTypes::Free), PlayTypes::Map);
    EXPECT_EQ(rules::PlayTypeFromMenu(9, PlayTypes::Time), PlayTypes::Time);
}

// A scripted source of "random" integers: each call takes the next value modulo n.
struct Draws {
    // Must hold at least one value, since the index is taken modulo its size.
    std::vector<int> values;
    std::size_t next = 0;
    // Lets a test see how many draws were rejected on the way to a result.
    int calls = 0;
    int operator()(int n) {
        ++calls;
        return values[next++ % values.size()] % n;
    }
};

// Only id 2 has a count, so the draws 0 and 1 are rejected and the third is accepted, which makes
// three calls.
TEST(BoardRules, DrawColourRejectsUncountedListedIds) {
    std::array<int, rules::kColourSlots> counts{};
    counts[2] = 1;
    Draws draws{{0, 1, 2}};
    EXPECT_EQ(rules::DrawColour({0, 1, 2}, counts, {}, draws), 2);
    EXPECT_EQ(draws.calls, 3);
}

TEST(BoardRules, DrawColourAlwaysReturns) {
    std::array<int, rules::kColourSlots> none{};
    // Every draw yields index 1, so each expected value below is the second entry of whichever
    // list was used.
    Draws draws{{1}};
    // No listed colour left: the field's colours.
    EXPECT_EQ(rules::DrawColour({0, 1, 2}, none, {3, 4}, draws), 4);
    // Nothing on the field either: the listed ids.
    EXPECT_EQ(rules::DrawColour({0, 1, 2}, none, {}, draws), 1);
    // An empty list: the field's colours, and failing that colour 0.
    EXPECT_EQ(rules::DrawColour({}, none, {5, 6}, draws), 6);
    // With both lists empty there is nothing to take a draw from, so the result is fixed.
    EXPECT_EQ(rules::DrawColour({}, none, {}, draws), 0);
}

TEST(BoardRules, DrawColourIsUniformOverCountedIds) {
    std::array<int, rules::kColourSlots> counts{};
    counts[0] = counts[3] = 5;
    std::map<int, int> seen;
    int seq = 0;
    // For four ids this source cycles through 3, 2, 1, 0. With 1 and 2 rejected, the accepted ids
    // alternate between 3 and 0, about 200 each in 400 rounds.
    auto range = [&](int n) { return (seq++ * 7 + 3) % n; };
    for (int i = 0; i < 400; ++i) ++seen[rules::DrawColour({0, 1, 2, 3}, counts, {}, range)];
    // Checked before the lookups below, because operator[] on a map would insert a missing id and
    // change the size.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 200, 40);
    EXPECT_NEAR(seen[3], 200, 40);
}

}  // namespace
}  // namespace hexapop
