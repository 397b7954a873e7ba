/*
 * Passes a button press to the running board; without a board the animation still plays, and
 * without an animator the balls still swap.
 */
#include "board/button_change.h"

#include "board/manager_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/object.h"

namespace hexapop {

void ButtonChange::OnMouseDown() {
    if (ManagerController* board = ManagerController::Instance.get()) board->SwapsBall();
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play("Press");
}

}  // namespace hexapop
