/*
 * Computes the board's geometry, scores and keys from the arguments alone; no state is kept, so
 * calls may come in any order. World y grows upward while row numbers grow downward, and a shifted
 * row stands half a ball width to the right. SideOffset, NeighbourCell and NeighbourShift describe
 * the same step as a distance, a cell and a shift, so a change to one needs the others to follow.
 */
#include "board/board_rules.h"

#include <cmath>

namespace hexapop::rules {

int ColumnsForAspect(float aspect) {
    // 0.5625 is exact in binary, so a 1080 x 1920 screen compares equal and gets 11 columns.
    return aspect <= 0.5625f ? 11 : 13;
}

float BallWidthFor(engine::Vec2 size) {
    return size.x + 0.01f;
}

float BallHeightFor(engine::Vec2 size) {
    return size.y * 0.8509035f + 0.01f;
}

float InitPosX(float ballWidth, int numColl) {
    // For width 1 and 11 columns this gives -0.25 - 0.5 * 10.1 = -5.3, so the field's edges are at
    // -5.8 and 5.7.
    return -0.25f * ballWidth - 0.5f * ballWidth * (static_cast<float>(numColl) - 0.9f);
}

float FieldLeftX(float ballWidth, int numColl) {
    return InitPosX(ballWidth, numColl) - 0.5f * ballWidth;
}

float FieldRightX(float ballWidth, int numColl) {
    return InitPosX(ballWidth, numColl) + ballWidth * static_cast<float>(numColl);
}

engine::Vec2 CellCentre(engine::Vec2 initPos, float ballWidth, float ballHeight, int row, int coll,
                        bool shifted) {
    float x =
        initPos.x + ballWidth * static_cast<float>(coll) + (shifted ? ballWidth * 0.5f : 0.0f);
    float y = initPos.y - ballHeight * static_cast<float>(row);
    return {x, y};
}

engine::Vec2 SideOffset(Side side, float w, float h) {
    switch (side) {
        case Side::Right:
            return {w, 0};
        case Side::UpRight:
            return {w * 0.5f, h};
        case Side::UpLeft:
            return {-w * 0.5f, h};
        case Side::Left:
            return {-w, 0};
        case Side::DownLeft:
            return {-w * 0.5f, -h};
        case Side::DownRight:
            return {w * 0.5f, -h};
    }
    return {};
}

// The result is not checked against the grid: the left side of column 0 is column -1. For an
// unshifted ball at (3, 4) the upper cells are (2, 4) and (2, 3); for a shifted one, (2, 5) and
// (2, 4).
Cell NeighbourCell(Cell cell, bool shifted, Side side) {
    const int r = cell.row, c = cell.coll;
    switch (side) {
        case Side::Right:
            return {r, c + 1};
        case Side::Left:
            return {r, c - 1};
        case Side::UpRight:
            return {r - 1, shifted ? c + 1 : c};
        case Side::UpLeft:
            return {r - 1, shifted ? c : c - 1};
        case Side::DownRight:
            return {r + 1, shifted ? c + 1 : c};
        case Side::DownLeft:
            return {r + 1, shifted ? c : c - 1};
    }
    return cell;
}

bool NeighbourShift(bool shifted, Side side) {
    return (side == Side::Right || side == Side::Left) ? shifted : !shifted;
}

Side LandingSide(float angle) {
    if (angle >= 30 && angle < 90) return Side::UpRight;
    if (angle >= 90 && angle < 150) return Side::UpLeft;
    if (angle >= 150 && angle < 210) return Side::Left;
    if (angle >= 210 && angle < 270) return Side::DownLeft;
    if (angle >= 270 && angle < 330) return Side::DownRight;
    // Right spans the zero angle, so 330 to 360 and 0 to 30 both end here, as does a value outside
    // [0, 360).
    return Side::Right;
}

int SnapColumn(float x, float ballWidth, int numColl, bool oddRow) {
    float v = x + ballWidth * static_cast<float>(numColl) * 0.5f;
    if (oddRow) v -= ballWidth * 0.5f;
    // With width 1 and 11 columns, x = -0.4 gives 5.1 and column 5; in a shifted row it gives 4.6
    // and column 4.
    int coll = static_cast<int>(v / ballWidth);  // truncated toward zero
    if (coll < 0) return 0;
    if (coll > numColl - 1) return numColl - 1;
    return coll;
}

int PointsForGroup(int n) {
    if (n >= 10) return 30;
    if (n >= 5) return 20;
    return 10;
}

int BonusTier(int n) {
    if (n >= 21 && n <= 40) return 1;
    if (n >= 41 && n <= 60) return 2;
    if (n >= 61 && n <= 150) return 3;
    return 0;
}

int NextCombo(int indexCombo) {
    int next = indexCombo + 1;
    return next >= 9 ? 2 : next;
}

int StarsForTime(int seconds) {
    if (seconds <= 30) return 3;
    if (seconds <= 60) return 2;
    return 1;
}

std::string BestScoreKey(PlayTypes mode, int numTypeBall, int level) {
    // The mode goes in as its enum number, so renumbering PlayTypes would detach scores already
    // stored.
    return "Best-" + std::to_string(static_cast<int>(mode)) + "-" + std::to_string(numTypeBall) +
           "-" + std::to_string(level);
}

std::vector<int> ColourList(int numTypeBall) {
    int count = numTypeBall == 3 ? 3 : numTypeBall == 5 ? 5 : numTypeBall == 7 ? 8 : 0;
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(i);
    return ids;
}

PlayTypes PlayTypeFromMenu(int typePlay, PlayTypes current) {
    switch (typePlay) {
        case 1:
            return PlayTypes::Free;
        case 2:
            return PlayTypes::Time;
        case 3:
            return PlayTypes::Map;
        default:
            return current;
    }
}

}  // namespace hexapop::rules
