/*
 * Ties one board multiplier to a badge's time on screen: OnEnable raises it and schedules
 * deletebonus, which undoes it.
 */
#include "game/delete_bonus.h"

#include "game/board_link.h"
#include "platform/core/object.h"

namespace hexapop {

void DeleteBonus::SetMultiplier(int value) {
    ManagerController* board = Board();
    // With no board there is no multiplier to set, but the badge still hides on time.
    if (!board) return;
    switch (bonusname) {
        case bonus::x2:
            board->Bonus2 = value;
            break;
        case bonus::x3:
            board->Bonus3 = value;
            break;
        case bonus::x4:
            board->Bonus4 = value;
            break;
    }
}

void DeleteBonus::OnEnable() {
    SetMultiplier(2);
    HP_INVOKE(deletebonus, 30.0f);
}

void DeleteBonus::deletebonus() {
    gameObject().SetActive(false);
    SetMultiplier(1);
}

}  // namespace hexapop
