#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace hexapop {

// One button of the level map: its face (open, locked or cleared), its number label (the first
// child) and its three stars. Pressing an open level starts it in the game scene.
class LevelItem : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Stars;
    int _level = 0;
    bool _isOpen = false;

    // `level` is the 0-based index, `numStar` the star list entry.
    void SetInfor(int level, int numStar);
    // Hides the stars from `numStar` on.
    void SetStar(int numStar);
    void LevelClick();

    void Start() override;
};

// The colour count an Adventure level is played with: 3 up to level 14, 5 up to 29, 7 after.
int ColoursForLevel(int level);

}  // namespace hexapop
