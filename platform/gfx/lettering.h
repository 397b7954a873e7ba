#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/gfx/shapes.h"

namespace engine {

// Lettering painted into pictures (titles, badges, logos): the outlines of DejaVu Sans Bold, the
// font the UI text uses too, as closed contours in pixel coordinates (screen y down) that
// FillPaths fills and StrokePaths (closed) outlines. Text is UTF-8; letters are placed by the
// font's advances plus `spacing` pixels between them.
class Lettering {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The contours of `text` with the left end of its baseline at `origin` and capital letters
    // `capHeight` pixels tall.
    static std::vector<Path> Layout(std::string_view text, Vec2 origin, float capHeight,
                                    float spacing = 0);
    // The width in pixels of what Layout(text, ...) inks, from its leftmost to its rightmost
    // point.
    static float Width(std::string_view text, float capHeight, float spacing = 0);
    // Layout(...) placed so that its ink is centred across on `centre`, and its capital letters
    // (baseline to cap height) up and down.
    static std::vector<Path> Centred(std::string_view text, Vec2 centre, float capHeight,
                                     float spacing = 0);
};

}  // namespace engine
