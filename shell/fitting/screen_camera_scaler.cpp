/*
 * Awake makes sure the object has a CameraScaler before the inherited Start picks a bracket and
 * passes its vector to SetupScaler, which resizes the camera.
 */
#include "shell/fitting/screen_camera_scaler.h"

#include "platform/core/object.h"
#include "shell/fitting/camera_scaler.h"

namespace hexapop {

void ScreenCameraScaler::Awake() {
    if (!gameObject().GetComponent<CameraScaler>()) gameObject().AddComponent<CameraScaler>();
}

void ScreenCameraScaler::SetupScaler(engine::Vec3 scaler) {
    CameraScaler* cs = gameObject().GetComponent<CameraScaler>();
    if (!cs) return;
    cs->ScreenScaleFactor = scaler.y;
    cs->UpdateCamSize();
}

}  // namespace hexapop
