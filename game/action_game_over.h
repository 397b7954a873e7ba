#pragma once

#include "platform/core/component.h"

namespace hexapop {

// What an older game-over sprite button does.
enum class GameOverAction { btnPlay = 0, btnMenu = 1, btnNextLevel = 2 };

// The older game-over buttons: a sprite with a 2D collider. Pressing shrinks it (play and menu);
// releasing the press, wherever it ends, restores it, sets the time scale to 1 and acts. No fade
// and no advertisement.
class ActionGameOver : public engine::Component {
public:
    GameOverAction btnName = GameOverAction::btnPlay;

    void OnMouseDown() override;
    void OnMouseUp() override;
};

}  // namespace hexapop
