#pragma once

#include "platform/core/component.h"

namespace hexapop {

// The sprite home's how-to button (a sprite with a box collider, in the settings popup): shrinks
// while pressed and opens the how-to on release.
class HowToButton : public engine::Component {
public:
    void OnMouseDown() override;
    void OnMouseUp() override;
};

}  // namespace hexapop
