/*
 * Converts the star list between its stored text and a vector. ParseStarList cuts the text at
 * commas, lets ParsePiece judge each piece, and only then fits the list to kLevelCount. Defaults
 * depend on position, so a replaced or padded entry matches what DefaultStarList has there.
 */
#include "board/star_list.h"

#include <charconv>

namespace hexapop {

namespace {

int DefaultEntry(std::size_t index) {
    return index == 0 ? 0 : -1;
}

bool ParsePiece(std::string_view piece, int& out) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (piece.empty()) return false;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, out);
    // The number must fill the whole trimmed piece: " 2 " passes, "2x" stops before the end and
    // fails.
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::vector<int> DefaultStarList() {
    std::vector<int> levels(kLevelCount, -1);
    levels[0] = 0;
    return levels;
}

StarListRead ParseStarList(std::string_view text) {
    StarListRead read;
    if (text.empty()) {
        read.levels = DefaultStarList();
        return read;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view piece = text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int value = 0;
        if (!ParsePiece(piece, value)) {
            // Overwrites whatever the failed parse left, such as the 2 from "2x".
            value = DefaultEntry(read.levels.size());
            ++read.unreadable;
        }
        read.levels.push_back(value);
        ++read.entries;
        // Checked after the push, so a trailing comma yields one more, empty piece.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Must precede the resizing, which hides a wrong count.
    if (read.entries != kLevelCount || read.unreadable > 0) read.mended = true;
    if (read.levels.size() > std::size_t(kLevelCount)) read.levels.resize(kLevelCount);
    while (read.levels.size() < std::size_t(kLevelCount))
        read.levels.push_back(DefaultEntry(read.levels.size()));
    return read;
}

std::string FormatStarList(const std::vector<int>& levels) {
    std::string text;
    for (int v : levels) {
        text += std::to_string(v);
        text += ',';
    }
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace hexapop
