/*
 * Fixes the main camera's aspect at start, if there is one.
 */
#include "shell/fitting/setting_camera.h"

#include "platform/core/camera.h"

namespace hexapop {

void SettingCamera::Start() {
    if (engine::Camera* cam = engine::Camera::main()) cam->SetAspect(0.6f);
}

}  // namespace hexapop
