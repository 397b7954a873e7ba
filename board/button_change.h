#pragma once

#include "platform/core/component.h"

namespace hexapop {

// The on-screen swap button: a sprite with a collider; a press on it swaps the colours of the
// two waiting balls and replays its press effect.
class ButtonChange : public engine::Component {
public:
    void OnMouseDown() override;
};

}  // namespace hexapop
