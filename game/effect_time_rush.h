#pragma once

#include "platform/core/component.h"

namespace hexapop {

// Spins a decoration about its own z axis at 50 degrees per second of game time.
class effectTimeRush : public engine::Component {
public:
    void Update() override;
};

}  // namespace hexapop
