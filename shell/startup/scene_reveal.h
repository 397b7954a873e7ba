#pragma once

#include "platform/core/component.h"

namespace hexapop {

// Uncovers the screen when its scene starts (Transition::Fadeout), for a scene reached through
// a fade that has no controller of its own to do it (the sprite home screen).
class SceneReveal : public engine::Component {
public:
    void Start() override;
};

}  // namespace hexapop
