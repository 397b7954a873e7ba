/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera.
 * The screen size is one pair of globals shared by every camera, so SetSize affects all later
 * conversions and unforced aspect ratios.
 */
#include "platform/core/camera.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {
namespace {
int g_width = 1080, g_height = 1920;
}

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::SetSize(int w, int h) {
    // At least 1, so aspect never divides by zero.
    g_width = w > 0 ? w : 1;
    g_height = h > 0 ? h : 1;
}

float Camera::aspect() const {
    return forcedAspect_ > 0 ? forcedAspect_ : float(Screen::width()) / float(Screen::height());
}

float Camera::PixelsPerUnit() const {
    return PixelsPerUnitFor(orthographicSize);
}

float Camera::PixelsPerUnitFor(float orthographicSize) {
    // The floor avoids dividing by zero. A height of 1920 with size 5 gives 1920 / 10 = 192 pixels
    // per unit.
    float halfHeight = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return float(Screen::height()) / (2.0f * halfHeight);
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {c.x + (s.x - Screen::width() * 0.5f) / ppu, c.y - (s.y - Screen::height() * 0.5f) / ppu,
            0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float ppu = PixelsPerUnit();
    return {Screen::width() * 0.5f + (w.x - c.x) * ppu,
            Screen::height() * 0.5f - (w.y - c.y) * ppu};
}

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    return w->mainCamera();
}

void Camera::OnEnable() {}
void Camera::OnDestroy() {}

}  // namespace engine
