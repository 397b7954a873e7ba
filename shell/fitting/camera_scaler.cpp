/*
 * Works out the camera size from the reference resolution and the current screen, and writes it to
 * the field its projection uses. Each update starts from the reference again, so repeated calls do
 * not pile up the factor.
 */
#include "shell/fitting/camera_scaler.h"

#include <cmath>

#include "platform/core/object.h"
#include "shell/fitting/view_utils.h"

namespace hexapop {

void CameraScaler::Awake() {
    // The camera is required on this object.
    if (!gameObject().GetComponent<engine::Camera>()) gameObject().AddComponent<engine::Camera>();
}

float CameraScaler::ReferenceOrthoSize() const {
    engine::Vec2 s = ViewUtils::ScreenSize();
    float w = s.x, h = s.y, p = float(PixelPerUnit), m = MatchWidthOrHeight;
    // At 1080 x 1920 with the default values this gives 720 * 9.6 / 1080 = 6.4, a view 7.2 units
    // wide.
    return (1 - m) * Reference.x * (h / 2 / p) / w + m * (h / 2 / p) * Reference.y / h;
}

float CameraScaler::ReferenceFieldOfView() const {
    engine::Vec2 s = ViewUtils::ScreenSize();
    float w = s.x, h = s.y, p = float(PixelPerUnit), m = MatchWidthOrHeight;
    constexpr float kDegToRad = 0.017453292f;
    constexpr float kTwoRadToDeg = 114.59156f;
    // The blend is made on tangents of half angles, hence the doubling in the last constant.
    return std::atan((1 - m) * std::tan(Reference.x / p * kDegToRad) * h / w +
                     m * std::tan(Reference.y / p * kDegToRad)) *
           kTwoRadToDeg;
}

void CameraScaler::UpdateCamSize() {
    if (!cam) cam = gameObject().GetComponent<engine::Camera>();
    engine::Camera* c = cam.get();
    if (!c) return;
    if (c->orthographic) {
        c->orthographicSize = ReferenceOrthoSize() * ScreenScaleFactor;
    } else {
        c->fieldOfView = ReferenceFieldOfView() * ScreenScaleFactor;
    }
}

}  // namespace hexapop
