/*
 * Derives the canvas scale and rectangle from the current screen size, and registers the canvas
 * with its world's UISystem on Awake.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactor() const {
    float byHeight = referenceHeight > 0 ? float(Screen::height()) / referenceHeight : 1.0f;
    if (!fitWidthWhenNarrow || referenceWidth <= 0) return byHeight;
    // With a 1080x1920 reference, a 900x1920 screen gives min(1, 0.833).
    return std::min(byHeight, float(Screen::width()) / referenceWidth);
}

Rect Canvas::screenRect() const {
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

void Canvas::Awake() {
    UISystem::Ensure(world()).AddCanvas(*this);
}

}  // namespace engine
