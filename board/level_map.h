#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace hexapop {

// Rows of the board grid; a level file fills rows StartRow to kLevelMapLastRow of it.
inline constexpr int kLevelGridRows = 21;
inline constexpr int kLevelMapLastRow = 15;
// Colour id of a cell that the level file leaves empty.
inline constexpr int kLevelEmpty = -1;

// The starting field of an Adventure level: one colour id per cell of a kLevelGridRows x
// numColl grid, kLevelEmpty where there is no ball. Row 0 is the top row.
struct LevelGrid {
    int numColl = 0;
    std::vector<int> ids;  // row by row, kLevelGridRows * numColl entries

    // Colour id at (row, coll); both must lie inside the grid.
    int Id(int row, int coll) const { return ids[static_cast<size_t>(row * numColl + coll)]; }
};

// Reads the text of a level file for a board of numColl columns whose first level row is
// startRow. The field comes from the tile layer whose "width" is numColl - 2, or from
// layers[0] when no layer has that width; its "data" holds numColl - 2 values a row, from row
// startRow down to row kLevelMapLastRow. A value v >= 1 is a ball of colour v - 1; 0, a
// negative value or a value past the end of "data" leaves the cell empty. Values may be
// numbers or numeric texts ("3"). Returns nullopt when the text is not a level file (not
// JSON, no "layers" array, layers[0] not an object, no "data" array, a value read that is not
// a 32-bit integer) or when numColl < 3 or startRow < 0. Never throws.
std::optional<LevelGrid> ParseLevelMap(std::string_view jsonText, int numColl, int startRow);

}  // namespace hexapop
