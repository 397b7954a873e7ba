#pragma once

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace hexapop {

// Sizes the camera on its object from a reference resolution when its scene starts, so the
// artwork keeps its reference width (MatchWidthOrHeight 0), height (1) or a blend on any screen;
// `ScreenScaleFactor` (set per aspect bracket by ScreenCameraScaler) multiplies the result.
class CameraScaler : public engine::Component {
public:
    int PixelPerUnit = 100;
    engine::Vec2 Reference{720, 1280};
    float MatchWidthOrHeight = 0;
    float ScreenScaleFactor = 1;
    engine::Ref<engine::Camera> cam;

    // The orthographic half-height that fits the reference at this screen's aspect.
    float ReferenceOrthoSize() const;
    // The vertical field of view, in degrees, for a perspective camera.
    float ReferenceFieldOfView() const;
    // Applies the reference size times ScreenScaleFactor to the camera.
    void UpdateCamSize();

    void Awake() override;
    void Start() override { UpdateCamSize(); }
};

}  // namespace hexapop
