#pragma once

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace hexapop {

// Which button of the sprite difficulty screen an ActionTimeRush is.
enum class actionTimeRush { btnSlow = 0, btnFast = 1, btnDangeruos = 2, btnBack = 3 };

// One sprite button of the "SelectLevel" difficulty screen: the difficulties show their pressed
// sprite while held and start the game with 3, 5 or 7 colours on release; back (and the back
// key) returns to "Home".
class ActionTimeRush : public engine::Component {
public:
    actionTimeRush btnName = actionTimeRush::btnSlow;
    engine::SpriteRef btnClick1;  // released
    engine::SpriteRef btnClick2;  // pressed

    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    void ShowSprite(const engine::SpriteRef& sprite);
};

}  // namespace hexapop
