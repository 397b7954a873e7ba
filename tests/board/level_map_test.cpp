#include "board/level_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace hexapop {
namespace {

constexpr int kLevelCount = 45;
constexpr int kFirstEmptyRow = 12;  // rows from here down stay free for play

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LevelText(int level) {
    return ReadFile(std::string(HEXAPOP_ASSETS_DIR) + "/Map/map" + std::to_string(level) + ".json");
}

// Highest colour id a level may use: values 1-3, 1-5 and 1-8 by level band.
int MaxColourId(int level) {
    return level <= 14 ? 2 : (level <= 29 ? 4 : 7);
}

int BallCount(const LevelGrid& grid) {
    int count = 0;
    for (int id : grid.ids) count += id != kLevelEmpty;
    return count;
}

int RowsUsed(const LevelGrid& grid) {
    int rows = 0;
    for (int r = 0; r < kLevelGridRows; ++r) {
        for (int c = 0; c < grid.numColl; ++c) {
            if (grid.Id(r, c) != kLevelEmpty) rows = r + 1;
        }
    }
    return rows;
}

// The six cells touching (r, c); odd rows are shifted right by half a ball.
std::vector<std::pair<int, int>> HexNeighbours(int r, int c) {
    const int left = (r % 2 == 1) ? c : c - 1;  // the diagonal cells above and below
    return {{r, c - 1},        {r, c + 1},    {r - 1, left},
            {r - 1, left + 1}, {r + 1, left}, {r + 1, left + 1}};
}

// Balls that no chain of touching balls links to a ball in row 0.
std::vector<std::pair<int, int>> LooseBalls(const LevelGrid& grid) {
    std::set<std::pair<int, int>> reached;
    std::vector<std::pair<int, int>> todo;
    for (int c = 0; c < grid.numColl; ++c) {
        if (grid.Id(0, c) != kLevelEmpty) todo.emplace_back(0, c);
    }
    reached.insert(todo.begin(), todo.end());
    while (!todo.empty()) {
        const auto [r, c] = todo.back();
        todo.pop_back();
        for (const auto& [nr, nc] : HexNeighbours(r, c)) {
            if (nr < 0 || nr >= kLevelGridRows || nc < 0 || nc >= grid.numColl) continue;
            if (grid.Id(nr, nc) == kLevelEmpty || !reached.insert({nr, nc}).second) continue;
            todo.emplace_back(nr, nc);
        }
    }
    std::vector<std::pair<int, int>> loose;
    for (int r = 0; r < kLevelGridRows; ++r) {
        for (int c = 0; c < grid.numColl; ++c) {
            if (grid.Id(r, c) != kLevelEmpty && !reached.count({r, c})) loose.emplace_back(r, c);
        }
    }
    return loose;
}

TEST(HexNeighboursTest, FollowsTheShiftOfTheRow) {
    // A small field where only the neighbour rules link row 2 to row 0.
    LevelGrid grid{5, std::vector<int>(kLevelGridRows * 5, kLevelEmpty)};
    auto set = [&](int r, int c) { grid.ids[r * 5 + c] = 0; };
    set(0, 2);
    set(1, 2);  // odd row: (0, 2) is its upper-left neighbour
    set(2, 3);  // even row: (1, 2) is its upper-left neighbour
    EXPECT_TRUE(LooseBalls(grid).empty());
    set(2, 1);  // even row: its upper cells (1, 0) and (1, 1) are empty
    set(3, 0);  // odd row: touches (2, 1) only
    EXPECT_EQ(LooseBalls(grid), (std::vector<std::pair<int, int>>{{2, 1}, {3, 0}}));
}

TEST(LevelFilesTest, EveryLevelReadsAtBothWidths) {
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string text = LevelText(level);
        ASSERT_FALSE(text.empty()) << "missing Map/map" << level;
        for (int numColl : {11, 13}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(numColl) +
                         " columns");
            const auto grid = ParseLevelMap(text, numColl, 0);
            ASSERT_TRUE(grid.has_value());
            ASSERT_EQ(grid->numColl, numColl);
            ASSERT_EQ(grid->ids.size(), static_cast<size_t>(kLevelGridRows * numColl));

            std::set<int> colours;
            for (int r = 0; r < kLevelGridRows; ++r) {
                for (int c = 0; c < numColl; ++c) {
                    const int id = grid->Id(r, c);
                    if (id == kLevelEmpty) continue;
                    EXPECT_LT(r, kFirstEmptyRow) << "ball at row " << r;
                    EXPECT_LT(c, numColl - 2) << "ball at column " << c;
                    EXPECT_GE(id, 0);
                    EXPECT_LE(id, MaxColourId(level)) << "at (" << r << ", " << c << ")";
                    colours.insert(id);
                }
            }
            EXPECT_GE(colours.size(), 3u);
            const auto loose = LooseBalls(*grid);
            if (!loose.empty()) {
                ADD_FAILURE() << "ball at (" << loose.front().first << ", " << loose.front().second
                              << ") does not hang from row 0";
            }
        }
    }
}

TEST(LevelFilesTest, WideLayerIsTheSameDesignCentred) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string text = LevelText(level);
        const auto narrow = ParseLevelMap(text, 11, 0);
        const auto wide = ParseLevelMap(text, 13, 0);
        ASSERT_TRUE(narrow && wide);
        // Narrow column c and wide column c + 1 sit at the same place on their screens.
        for (int r = 0; r < kLevelGridRows; ++r) {
            for (int c = 0; c < 9; ++c) {
                if (narrow->Id(r, c) == kLevelEmpty) continue;
                EXPECT_EQ(wide->Id(r, c + 1), narrow->Id(r, c)) << "at (" << r << ", " << c << ")";
            }
        }
        EXPECT_GE(BallCount(*wide), BallCount(*narrow));
    }
}

// How hard each level plays is measured by the player bot (scripts/level-report, docs/levels.md):
// here only that every level is its own design and the first one is small.
TEST(LevelFilesTest, LevelsAreDistinctAndTheFirstIsSmall) {
    std::map<std::vector<int>, int> seen;
    int maxRows = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        const auto grid = ParseLevelMap(LevelText(level), 11, 0);
        ASSERT_TRUE(grid.has_value()) << "level " << level;
        const auto [it, added] = seen.emplace(grid->ids, level);
        EXPECT_TRUE(added) << "level " << level << " repeats level " << it->second;
        maxRows = std::max(maxRows, RowsUsed(*grid));
    }
    EXPECT_LE(RowsUsed(*ParseLevelMap(LevelText(1), 11, 0)), 5);
    EXPECT_GE(maxRows, 10);
}

TEST(LevelFilesTest, EachFileStoresSixteenRowsForBothWidths) {
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto root = nlohmann::json::parse(LevelText(level), nullptr, false);
        ASSERT_TRUE(root.is_object());
        const auto& layers = root["layers"];
        ASSERT_TRUE(layers.is_array());
        ASSERT_EQ(layers.size(), 2u);
        EXPECT_EQ(layers[0]["width"], 9);
        EXPECT_EQ(layers[0]["data"].size(), 144u);
        EXPECT_EQ(layers[1]["width"], 11);
        EXPECT_EQ(layers[1]["data"].size(), 176u);
    }
}

// A one-layer file around `data` (a JSON array text).
std::string OneLayer(const std::string& data) {
    return R"({"layers":[{"data":)" + data + "}]}";
}

TEST(ParseLevelMapTest, PlacesEachValueInItsCell) {
    // 5 columns: 3 values a row; the data runs out in row 1.
    const auto grid = ParseLevelMap(OneLayer(R"([1, 0, 2, -3, 8, "3"])"), 5, 0);
    ASSERT_TRUE(grid.has_value());
    ASSERT_EQ(grid->ids.size(), static_cast<size_t>(kLevelGridRows * 5));
    EXPECT_EQ(grid->Id(0, 0), 0);
    EXPECT_EQ(grid->Id(0, 1), kLevelEmpty);  // 0
    EXPECT_EQ(grid->Id(0, 2), 1);
    EXPECT_EQ(grid->Id(1, 0), kLevelEmpty);  // negative
    EXPECT_EQ(grid->Id(1, 1), 7);            // value 8 is colour 7
    EXPECT_EQ(grid->Id(1, 2), 2);            // numeric text
    int balls = 0;
    for (int r = 0; r < kLevelGridRows; ++r) {
        for (int c = 0; c < 5; ++c) balls += grid->Id(r, c) != kLevelEmpty;
    }
    EXPECT_EQ(balls, 4);  // short data leaves the other rows and the two last columns empty
}

TEST(ParseLevelMapTest, ReadsRowsFromStartRowToRowFifteen) {
    // 17 rows of 3 values, all 1: with startRow 1 only rows 1 to 15 are filled.
    std::string data = "[1";
    for (int i = 1; i < 17 * 3; ++i) data += ",1";
    data += "]";
    const auto grid = ParseLevelMap(OneLayer(data), 5, 1);
    ASSERT_TRUE(grid.has_value());
    for (int r = 0; r < kLevelGridRows; ++r) {
        const int expected = (r >= 1 && r <= kLevelMapLastRow) ? 0 : kLevelEmpty;
        for (int c = 0; c < 3; ++c) EXPECT_EQ(grid->Id(r, c), expected) << r << "," << c;
        EXPECT_EQ(grid->Id(r, 3), kLevelEmpty);
        EXPECT_EQ(grid->Id(r, 4), kLevelEmpty);
    }
    // The first value read goes to (startRow, 0).
    const auto shifted = ParseLevelMap(OneLayer("[0, 0, 0, 5]"), 5, 3);
    ASSERT_TRUE(shifted.has_value());
    EXPECT_EQ(shifted->Id(4, 0), 4);
    EXPECT_EQ(shifted->Id(3, 0), kLevelEmpty);
}

TEST(ParseLevelMapTest, UsesTheLayerAsWideAsTheRow) {
    const std::string text = R"({"layers":[
        {"width": 3, "data": [1, 1, 1, 2, 2, 2, 3, 3, 3]},
        {"name": "no width", "data": [7]},
        {"width": 5, "data": [4, 4, 4, 4, 4]}]})";
    const auto narrow = ParseLevelMap(text, 5, 0);
    ASSERT_TRUE(narrow.has_value());
    EXPECT_EQ(narrow->Id(0, 2), 0);
    EXPECT_EQ(narrow->Id(1, 0), 1);

    const auto wide = ParseLevelMap(text, 7, 0);
    ASSERT_TRUE(wide.has_value());
    for (int c = 0; c < 5; ++c) EXPECT_EQ(wide->Id(0, c), 3);
    EXPECT_EQ(wide->Id(1, 0), kLevelEmpty);

    // No layer 7 wide: layers[0] is read with 7 values a row, as a one-layer file would be.
    const auto other = ParseLevelMap(text, 9, 0);
    ASSERT_TRUE(other.has_value());
    const int expected[] = {0, 0, 0, 1, 1, 1, 2};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(other->Id(0, c), expected[c]) << c;
    EXPECT_EQ(other->Id(1, 0), 2);
    EXPECT_EQ(other->Id(1, 1), 2);
    EXPECT_EQ(other->Id(1, 2), kLevelEmpty);
}

TEST(ParseLevelMapTest, ConvertsEachValueFromItsText) {
    const std::pair<const char*, int> cases[] = {
        {R"("3")", 2},
        {R"(" 4 ")", 3},
        {R"("+2")", 1},
        {R"("0")", kLevelEmpty},
        {R"("-7")", kLevelEmpty},
        {"2147483647", 2147483646},
        {R"("-2147483648")", kLevelEmpty},
    };
    for (const auto& [value, id] : cases) {
        const auto grid = ParseLevelMap(OneLayer(std::string("[") + value + "]"), 3, 0);
        ASSERT_TRUE(grid.has_value()) << value;
        EXPECT_EQ(grid->Id(0, 0), id) << value;
    }
    // Values the rows never reach are not read at all.
    EXPECT_TRUE(ParseLevelMap(OneLayer(R"([1, 2, 3, "junk"])"), 5, 15).has_value());
}

TEST(ParseLevelMapTest, RejectsWhatIsNotALevelFile) {
    const char* cases[] = {
        "",
        "not json",
        "[1, 2, 3]",
        "{}",
        R"({"layers": {"data": [1]}})",
        R"({"layers": []})",
        R"({"layers": [1]})",
        R"({"layers": [5, {"width": 1, "data": [1]}]})",  // layers[0] must be an object
        R"({"layers": [{}]})",
        R"({"layers": [{"data": {"0": 1}}]})",
        R"({"layers": [{"data": [1]}, {"width": 1}]})",  // the chosen layer has no data
        R"({"layers": [{"data": [1.5]}]})",
        R"({"layers": [{"data": [true]}]})",
        R"({"layers": [{"data": [null]}]})",
        R"({"layers": [{"data": [[1]]}]})",
        R"({"layers": [{"data": ["x"]}]})",
        R"({"layers": [{"data": ["3a"]}]})",
        R"({"layers": [{"data": [""]}]})",
        R"({"layers": [{"data": ["+-3"]}]})",
        R"({"layers": [{"data": [2147483648]}]})",
        R"({"layers": [{"data": [-2147483649]}]})",
        R"({"layers": [{"data": ["99999999999"]}]})",
        R"({"layers": [{"data": [1]}]} trailing)",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(ParseLevelMap(text, 3, 0).has_value()) << text;
    }
    const std::string good = OneLayer("[1]");
    EXPECT_TRUE(ParseLevelMap(good, 3, 0).has_value());
    EXPECT_FALSE(ParseLevelMap(good, 2, 0).has_value());
    EXPECT_FALSE(ParseLevelMap(good, 3, -1).has_value());
}

}  // namespace
}  // namespace hexapop
