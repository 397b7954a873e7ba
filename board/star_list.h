#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hexapop {

// The Adventure star list in its stored form: one integer per level (-1 locked, 0 open, 1..3
// stars), written as the entries joined by "," with no spaces.
inline constexpr int kLevelCount = 45;

// Level 1 open, levels 2..45 locked.
std::vector<int> DefaultStarList();

// What reading a stored text gave: the list, and whether the text had to be mended (a piece
// that is not an integer, or other than 45 entries).
struct StarListRead {
    std::vector<int> levels;
    bool mended = false;
    int unreadable = 0;  // pieces that were not integers
    int entries = 0;     // pieces in the text
};

// Reads a stored text. Empty text gives the default list. A piece that is not an integer takes
// the default entry of its level; the list is padded with default entries or cut to 45.
StarListRead ParseStarList(std::string_view text);

// The stored form of `levels`, in order.
std::string FormatStarList(const std::vector<int>& levels);

}  // namespace hexapop
