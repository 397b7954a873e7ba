/*
 * Sets the orthographic size from the screen's aspect when the component wakes; both classes share
 * one function, so the rule cannot differ between them.
 */
#include "shell/fitting/camera_size.h"

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "shell/fitting/view_utils.h"

namespace hexapop {

float FixedRuleOrthoSize(float aspect) {
    // An aspect of exactly 0.5625 takes the second branch and gives 4.5.
    return aspect > 0.5625f ? 4.0f : 2.53125f / aspect;
}

void ApplyCameraSizeRule(engine::GameObject& object) {
    engine::Camera* cam = object.GetComponent<engine::Camera>();
    engine::Vec2 s = ViewUtils::ScreenSize();
    if (!cam || s.y <= 0) return;
    cam->orthographicSize = FixedRuleOrthoSize(s.x / s.y);
}

void CameraSize::Awake() {
    ApplyCameraSizeRule(gameObject());
}

}  // namespace hexapop

void CameraSize::Awake() {
    hexapop::ApplyCameraSizeRule(gameObject());
}
