#pragma once

#include "platform/core/component.h"

namespace hexapop {

// Keeps a sprite placed near a screen edge wholly in the main camera's view: on screens that
// show less height than the menus are laid out for (4:5 has no bracket), a corner button at
// the bottom would hang off the screen. At start it moves the object just far enough inside,
// `margin` world units from the edge; where it already fits it stays where it was put.
class KeepInView : public engine::Component {
public:
    float margin = 0.1f;
    void Start() override;
};

}  // namespace hexapop
