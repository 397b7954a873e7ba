#pragma once

#include "platform/core/component.h"

namespace hexapop {

// Forces the main camera's aspect to 0.6 when its scene starts (for a scene whose world view is
// only a backdrop behind the canvas).
class SettingCamera : public engine::Component {
public:
    void Start() override;
};

}  // namespace hexapop
