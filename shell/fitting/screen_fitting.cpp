#include "shell/fitting/screen_fitting.h"

#include "platform/core/object.h"
#include "shell/fitting/camera_scaler.h"
#include "shell/fitting/camera_size.h"
#include "shell/fitting/screen_camera_scaler.h"

namespace hexapop {

void AttachScreenFitting(engine::GameObject& cameraObject) {
    cameraObject.AddComponent<CameraSize>();
}

ScreenCameraScaler* AttachMenuCameraFitting(engine::GameObject& cameraObject) {
    auto* scaler = cameraObject.AddComponent<CameraScaler>();
    scaler->PixelPerUnit = 100;
    scaler->Reference = {720, 1280};
    scaler->MatchWidthOrHeight = 0;
    auto* brackets = cameraObject.AddComponent<ScreenCameraScaler>();
    // Menus are laid out for 9:16 (12.8 units tall); a 3:4 screen shows only 9.6 at this width.
    brackets->scaler3x4 = {1.15f, 1.15f, 1};
    return brackets;
}

ScreenScaler* AttachCanvasFitting(engine::GameObject& layoutRoot, bool log) {
    auto* scaler = layoutRoot.AddComponent<ScreenScaler>();
    scaler->log = log;
    // A canvas scaled by height shows 1920 x aspect reference pixels of width: at least 979 in
    // the 9:16 bracket, 826 in 9:18, and about 720 down to a 3:8 screen in 9:21.
    scaler->scaler9x18 = {0.9f, 0.9f, 1};
    scaler->scaler9x21 = {0.8f, 0.8f, 1};
    return scaler;
}

}  // namespace hexapop
