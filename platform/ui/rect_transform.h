#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Canvas;

// Anchor presets: where in the parent rectangle an element hangs (Stretch fills it).
enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    Stretch
};

// A rectangle in screen pixels: x, y is the top-left corner, y grows downward.
using ScreenRect = Rect;

// Layout of a UI element inside its parent's rectangle, in reference pixels of a 1080x1920
// portrait screen (the canvas scales them by screen height / 1920).
//
// Coordinates follow the usual UI convention: 0..1 fractions measured from the parent's
// lower-left corner, y up. `anchorMin`/`anchorMax` pick a point (equal) or a stretched area of the
// parent; `anchoredPosition` moves the element's `pivot` from that anchor point; `sizeDelta` is
// the size (or, when stretched, what is added to the stretched size). The object's
// `transform().localScale` scales the element (and its children) about its pivot.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;     // reference pixels, y up
    Vec2 sizeDelta{100, 100};  // reference pixels

    // Sets anchors (and the pivot, to the same point) from a preset; Stretch also zeroes
    // `sizeDelta` and `anchoredPosition` so the element fills its parent.
    void SetAnchor(Anchor preset);
    // One call for the common case: preset anchor and pivot, offset and size in reference pixels.
    void Set(Anchor preset, Vec2 offset, Vec2 size);

    // The element's size in reference pixels (stretch resolved against the parent, before any
    // scale), like a layout rectangle's width and height.
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }

    // The element's rectangle on screen, in pixels (origin top-left), with every scale applied.
    ScreenRect screenRect() const;
    // The canvas this element belongs to (nearest ancestor with a Canvas), or nullptr.
    Canvas* canvas() const;
};

// The rectangle of any UI object in screen pixels: its RectTransform's, or (for a plain object
// inside a canvas) its parent's. Empty rectangle when the object is not under a canvas.
ScreenRect ScreenRectOf(const GameObject& object);

}  // namespace engine
