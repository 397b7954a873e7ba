/*
 * Shifts the sprite once, at start, so that its bounds and margin fit the main camera's view; its
 * depth is kept.
 */
#include "shell/fitting/keep_in_view.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace hexapop {

void KeepInView::Start() {
    engine::Camera* cam = engine::Camera::main();
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!cam || !sprite) return;
    engine::Vec2 half = sprite->boundsSize() * 0.5f;
    float viewHalfH = cam->orthographicSize;
    float viewHalfW = viewHalfH * cam->aspect();
    engine::Vec3 camAt = cam->transform().position();
    engine::Vec3 at = transform().position();
    // A sprite larger than the view gets a range of zero and ends up centred on the camera. A
    // negative range would give std::clamp a lower limit above the upper one.
    float maxX = std::max(0.0f, viewHalfW - half.x - margin);
    float maxY = std::max(0.0f, viewHalfH - half.y - margin);
    at.x = std::clamp(at.x, camAt.x - maxX, camAt.x + maxX);
    at.y = std::clamp(at.y, camAt.y - maxY, camAt.y + maxY);
    transform().SetPosition(at);
}

}  // namespace hexapop
