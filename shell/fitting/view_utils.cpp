/*
 * Reads the engine's screen width and height as a float vector.
 */
#include "shell/fitting/view_utils.h"

#include "platform/core/camera.h"

namespace hexapop {

engine::Vec2 ViewUtils::ScreenSize() {
    return {float(engine::Screen::width()), float(engine::Screen::height())};
}

}  // namespace hexapop
