#pragma once

#include "shell/fitting/screen_scaler.h"

namespace hexapop {

// A ScreenScaler for a camera: the bracket's y component becomes the CameraScaler's
// ScreenScaleFactor on the same object (added if missing), which then resizes the camera.
class ScreenCameraScaler : public ScreenScaler {
public:
    void Awake() override;
    void SetupScaler(engine::Vec3 scaler) override;
};

}  // namespace hexapop
