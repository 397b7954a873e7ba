#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/gfx/shapes.h"

namespace engine {

// A small stroke font for text that is painted into pictures (titles, badges, logos): each glyph is
// a few polylines meant to be drawn with thick round strokes, which gives a soft, rounded look.
// It knows A-Z (lower case is drawn as upper case, except 'x', which is a small cross for "x2"),
// 0-9, space and ! : - + . Unknown characters are skipped with a space's advance.
class StrokeFont {
public:
    // The strokes of `text` with the left end of its baseline at `origin` and capital letters
    // `capHeight` pixels tall (screen y down). `spacing` is the gap between glyphs in pixels,
    // before the stroke width is taken into account.
    static std::vector<Path> Layout(std::string_view text, Vec2 origin, float capHeight,
                                    float spacing);
    // The width in pixels of the centre lines of Layout(text, ...), from the first stroke to the
    // last; a drawn text is one stroke width wider.
    static float Width(std::string_view text, float capHeight, float spacing);
    // Layout(...) placed so that the text's centre lines are centred on `centre`.
    static std::vector<Path> Centred(std::string_view text, Vec2 centre, float capHeight,
                                     float spacing);
};

}  // namespace engine
