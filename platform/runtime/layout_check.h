#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class World;

// One thing a person sees on screen, for layout checks: a button (a UI button, or a sprite
// with a box collider), a text (where its glyphs land) or an image, with its screen rectangle
// (pixels, origin top-left; the visible part when a mask clips it).
struct LayoutItem {
    enum class Kind { Button, Text, Image };
    Kind kind;
    std::string name;
    Rect rect;
    Rect box;  // the element's own rectangle (a text's box), else the same as `rect`
};

// Everything shown in `world` this frame. Hidden, fully transparent or fully masked elements
// are left out, and so are images that cover the whole screen (backgrounds, dimming covers).
std::vector<LayoutItem> ShownLayout(World& world);

// What is wrong with a layout on a `screen`-sized display, one line per fault: an item not
// wholly inside the screen, text spilling out of its own box, or two buttons that overlap.
// Rectangles may be off by `slack` pixels (rounding of the layout).
std::vector<std::string> LayoutProblems(World& world, Vec2 screen, float slack = 1.0f);

}  // namespace engine
