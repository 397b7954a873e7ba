/*
 * Turns the JSON text of a level into a grid of colour ids. It picks a layer by width, converts
 * each value it reads to an integer and stores it, less one, in its cell. One unreadable value
 * rejects the whole level, so callers do not get a half-filled grid.
 */
#include "board/level_map.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace hexapop {
namespace {

using Json = nlohmann::json;

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// A numeric text such as "3", " -2 " or "+7" as a 32-bit integer.
std::optional<int32_t> TextToInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so the plus is dropped here. The digit test
    // after it keeps "+-3" from passing as -3.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping before the end means trailing characters, so "3x" is refused; an empty text fails
    // through `ec`.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A tile value read as its text and converted to a 32-bit integer. Integral numbers are their
// own decimal text; anything else (fractions, booleans, null, arrays) does not convert.
std::optional<int32_t> ValueToInt32(const Json& value) {
    // Unsigned values go first because is_number_integer is true for them too, and reading a huge
    // one as int64_t could turn it negative.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    if (value.is_string()) return TextToInt32(value.get_ref<const std::string&>());
    return std::nullopt;
}

bool HasWidth(const Json& layer, int width) {
    if (!layer.is_object()) return false;
    const auto it = layer.find("width");
    // Only a JSON integer counts as a width; a numeric text does not match.
    return it != layer.end() && it->is_number_integer() && it->get<int64_t>() == width;
}

// The layer drawn for rows of `width` values, else the first layer (older one-layer files).
const Json& ChooseLayer(const Json& layers, int width) {
    for (const Json& layer : layers) {
        if (HasWidth(layer, width)) return layer;
    }
    // Needs a non-empty array, which ParseLevelMap checks beforehand.
    return layers.front();
}

}  // namespace

std::optional<LevelGrid> ParseLevelMap(std::string_view jsonText, int numColl, int startRow) {
    if (numColl < 3 || startRow < 0) return std::nullopt;

    // With exceptions switched off, malformed text comes back as a discarded value.
    const Json root = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    const auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array() || layers->empty()) return std::nullopt;
    if (!layers->front().is_object()) return std::nullopt;

    // The level covers the leftmost columns: with 13 columns the width is 11, and columns 11 and
    // 12 stay empty.
    const int width = numColl - 2;
    const Json& layer = ChooseLayer(*layers, width);
    const auto data = layer.find("data");
    if (data == layer.end() || !data->is_array()) return std::nullopt;

    LevelGrid grid;
    grid.numColl = numColl;
    grid.ids.assign(static_cast<size_t>(kLevelGridRows * numColl), kLevelEmpty);
    for (int r = startRow; r <= kLevelMapLastRow; ++r) {
        for (int c = 0; c < width; ++c) {
            // With 13 columns and startRow 2, cell (3, 4) reads value 4 + 11 * 1 = 15 and is
            // stored at 3 * 13 + 4 = 43.
            const size_t index = static_cast<size_t>(c + width * (r - startRow));
            if (index >= data->size()) continue;  // past the end: no ball
            const auto v = ValueToInt32((*data)[index]);
            if (!v) return std::nullopt;
            if (*v < 1) continue;
            grid.ids[static_cast<size_t>(r * numColl + c)] = *v - 1;
        }
    }
    return grid;
}

}  // namespace hexapop
