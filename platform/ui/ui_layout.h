#pragma once

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Canvas;
class GameObject;

// Where a UI element ends up on screen: its rectangle (screen pixels, origin top-left), the
// screen pixels per reference pixel along x and y including every local scale on the way, and
// the canvas's own scale factor. `canvas` is null when the object is not under a canvas.
struct UiLayout {
    ScreenRect rect;
    Vec2 scale{1, 1};
    float canvasScale = 1;
    Canvas* canvas = nullptr;
};

// A canvas with no canvas above it (nested canvases lay out as elements of their parent's).
bool IsRootCanvas(const GameObject& object);
// Layout of a canvas's own object: the whole screen.
UiLayout CanvasLayout(Canvas& canvas);
// Layout of `child` given its parent's layout.
UiLayout ChildLayout(const UiLayout& parent, const GameObject& child);
// The same, with the child's rect transform (its first, or null) already known.
UiLayout ChildLayout(const UiLayout& parent, const GameObject& child, const RectTransform* rect);
// Layout of any object, walking up to its canvas.
UiLayout LayoutOf(const GameObject& object);

}  // namespace engine
