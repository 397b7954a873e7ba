#pragma once

#include "board/ball_script.h"
#include "board/manager_controller.h"

namespace hexapop {

// The scene's board, or nullptr when the scene has none (tests of a single component).
inline ManagerController* Board() {
    return ManagerController::Instance.get();
}

}  // namespace hexapop
