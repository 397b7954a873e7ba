#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/play_types.h"
#include "platform/core/math.h"

namespace hexapop {

// The board's fixed rules as plain functions: grid size and cell geometry, the neighbour and
// landing tables, the scoring, bonus, combo and star tables, the colour lists and the best-score
// key. `ManagerController` is built on them; tests check them without a scene.
namespace rules {

inline constexpr int kNumRow = 21;
inline constexpr int kColourSlots = 12;  // size of `TypeBallCount`: colour ids 0..11
inline constexpr int kLevelCount = 45;

// 11 columns up to a 9:16 screen (aspect = width / height), 13 on anything wider.
int ColumnsForAspect(float aspect);

// Cell pitch from the world size of the ball sprite.
float BallWidthFor(engine::Vec2 spriteSize);
float BallHeightFor(engine::Vec2 spriteSize);
// x of cell (r, 0) of an unshifted row: columns nearly centred on x = 0.
float InitPosX(float ballWidth, int numColl);
// x of the field's outer edges: the left side of column 0 of an unshifted row and the right
// side of the last column of a shifted one.
float FieldLeftX(float ballWidth, int numColl);
float FieldRightX(float ballWidth, int numColl);
// Where a ball placed now in cell (row, coll) goes.
engine::Vec2 CellCentre(engine::Vec2 initPos, float ballWidth, float ballHeight, int row, int coll,
                        bool shifted);

// The six sides of a ball; the value is the index of its offset in `Directs`.
enum class Side { Right = 0, UpRight = 1, UpLeft = 2, Left = 3, DownLeft = 4, DownRight = 5 };

struct Cell {
    int row = 0;
    int coll = 0;
    constexpr bool operator==(const Cell&) const = default;
};

// The world offset of `side` from a ball's centre (the `Directs` table).
engine::Vec2 SideOffset(Side side, float ballWidth, float ballHeight);
// The cell on `side` of (row, coll) for a ball whose row is `shifted`, and that cell's shift.
Cell NeighbourCell(Cell cell, bool shifted, Side side);
bool NeighbourShift(bool shifted, Side side);

// The side of the touched ball a landing ball arrived from, by the angle from the touched ball's
// centre to the landing ball (degrees, 0 = right, counter-clockwise, taken into [0, 360)). Each
// 60-degree range includes its lower bound: 30 -> up-right, 90 -> up-left, 330 -> right.
Side LandingSide(float angleDegrees);

// Column of a ball snapped to row 0 under the world x `x`, clamped to 0 .. numColl - 1.
int SnapColumn(float x, float ballWidth, int numColl, bool oddRow);

// Points for a popped group of `groupSize` balls: 10 for 3-4, 20 for 5-9, 30 for 10 or more.
int PointsForGroup(int groupSize);
// Bonus tier for the balls popped since the last miss: 1 for 21-40, 2 for 41-60, 3 for 61-150,
// 0 otherwise.
int BonusTier(int numBalleat);
// The combo counter after one more popping landing: +1, and 9 or more wraps to 2.
int NextCombo(int indexCombo);
// Stars for clearing a level after `seconds` of play: 3 up to 30 s, 2 up to 60 s, else 1.
int StarsForTime(int seconds);

// "Best-" + mode number + "-" + colour count + "-" + level.
std::string BestScoreKey(PlayTypes mode, int numTypeBall, int level);
// The colour ids the launcher offers for a colour count (`GetAllValueBall`): 3 -> 0..2,
// 5 -> 0..4, 7 -> the eight ids 0..7, anything else none.
std::vector<int> ColourList(int numTypeBall);
// The stored "TypePlay" (menu numbering) as a mode; `current` for a value other than 1, 2, 3.
PlayTypes PlayTypeFromMenu(int typePlay, PlayTypes current);

// The colour draw of a new ball. Draws uniformly among the listed ids whose count is not zero
// (rejection sampling with `range(n)` giving a uniform integer in [0, n)); when no listed id
// has a count, among `fieldColours` (the colours on the field); failing that among the listed
// ids; with nothing at all, colour 0. Always returns.
template <class Range>
int DrawColour(const std::vector<int>& listed, const std::array<int, kColourSlots>& counts,
               const std::vector<int>& fieldColours, Range&& range) {
    auto counted = [&](int id) { return id >= 0 && id < kColourSlots && counts[id] != 0; };
    bool any = false;
    for (int id : listed) any = any || counted(id);
    if (any) {
        for (;;) {
            int id = listed[static_cast<std::size_t>(range(static_cast<int>(listed.size())))];
            if (counted(id)) return id;
        }
    }
    if (!fieldColours.empty())
        return fieldColours[static_cast<std::size_t>(range(static_cast<int>(fieldColours.size())))];
    if (!listed.empty())
        return listed[static_cast<std::size_t>(range(static_cast<int>(listed.size())))];
    return 0;
}

}  // namespace rules
}  // namespace hexapop
