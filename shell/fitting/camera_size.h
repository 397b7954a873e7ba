#pragma once

#include "platform/core/component.h"

namespace engine {
class GameObject;
}

namespace hexapop {

// A fixed camera rule for the game's screens, applied when the component is created: screens
// wider than 9:16 see 8 world units of height (orthographic size 4); 9:16 and narrower see
// 2 x 2.53125 world units of width.
class CameraSize : public engine::Component {
public:
    void Awake() override;
};

// The orthographic size that rule gives for a width / height aspect.
float FixedRuleOrthoSize(float aspect);
// Applies the rule to the camera on `cameraObject` (nothing without one).
void ApplyCameraSizeRule(engine::GameObject& cameraObject);

}  // namespace hexapop

// The same rule outside the game's namespace, for scenes that use the unqualified name.
class CameraSize : public engine::Component {
public:
    void Awake() override;
};
