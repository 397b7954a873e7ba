#pragma once

namespace engine {
class GameObject;
}

namespace hexapop {

class ScreenScaler;
class ScreenCameraScaler;

// Width of the reference canvas (1080 x 1920) that menu layouts keep their content inside, so
// that the narrower brackets can shrink it onto the screen.
inline constexpr float kMenuContentWidth = 900.0f;

// The game's screens ("GameScenes", "Level"): the fixed CameraSize rule on the camera's object
// (orthographic size 4.5 on 9:16, 4 on wider screens, the same width on narrower ones).
void AttachScreenFitting(engine::GameObject& cameraObject);

// A menu camera showing 7.2 world units of width on every screen (CameraScaler, reference
// 720 x 1280 at 100 pixels a unit), zoomed out a little on 3:4 by a ScreenCameraScaler.
ScreenCameraScaler* AttachMenuCameraFitting(engine::GameObject& cameraObject);

// A canvas layout root (stretched over the canvas, pivot in the middle) whose content is at
// most kMenuContentWidth wide: shrunk on 9:18 and 9:21, where the canvas, scaled by height,
// shows less than that width. `log` writes the bracket line.
ScreenScaler* AttachCanvasFitting(engine::GameObject& layoutRoot, bool log);

}  // namespace hexapop
