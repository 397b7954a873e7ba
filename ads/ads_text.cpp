/*
 * Fills numbered placeholders in one pass from left to right. Inserted values are not scanned
 * again, so an argument containing "{1}" is printed literally.
 */
#include "ads/ads_text.h"

#include <vector>

namespace hexapop {

std::string FormatAdText(std::string_view pattern, std::initializer_list<std::string> args) {
    std::vector<std::string> values(args);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            std::size_t close = pattern.find('}', i);
            // An empty "{}" is copied as text, as is an index without an argument: "{0} {5}" with
            // the single value "a" gives "a {5}".
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + std::size_t(pattern[k] - '0');
                }
                if (digits && index < values.size()) {
                    out += values[index];
                    // Moves to the closing brace; the loop's own increment then steps past it.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace hexapop
