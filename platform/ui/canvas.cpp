#include "platform/ui/canvas.h"

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactor() const {
    return referenceHeight > 0 ? float(Screen::height()) / referenceHeight : 1.0f;
}

Rect Canvas::screenRect() const {
    return {0, 0, float(Screen::width()), float(Screen::height())};
}

void Canvas::Awake() {
    UISystem::Ensure(world());
}

}  // namespace engine
