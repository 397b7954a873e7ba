#pragma once

#include "platform/core/component.h"

namespace hexapop {

// Which board multiplier a bonus badge drives.
enum class bonus { x2 = 0, x3 = 1, x4 = 2 };

// On a bonus badge (`x2`, `x3`, `x4`): while the badge is shown its board multiplier is 2;
// 30 s of game time after it was switched on, the badge hides itself and the multiplier is 1.
class DeleteBonus : public engine::Component {
public:
    bonus bonusname = bonus::x2;

    // Hides the badge and puts its multiplier back to 1.
    void deletebonus();

    void OnEnable() override;

private:
    void SetMultiplier(int value);
};

}  // namespace hexapop
