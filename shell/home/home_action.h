#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace hexapop {

// Which sprite button of the home screen a HomeAction is.
enum class actionName { btnSetting = 0, btArcade = 1, btnTimerRush = 2, btnAdventure = 3 };

// One sprite button of the sprite home screen (a sprite with a box collider): shrinks while
// pressed and acts on release. The settings button opens and closes the settings popup, blocking
// the buttons tagged "btnHome" while it is open, and quits on the back key when it is closed.
class HomeAction : public engine::Component {
public:
    actionName btnName = actionName::btnSetting;
    engine::Ref<engine::GameObject> popupSetting;  // the settings button's popup
    bool isPause = false;                          // the popup is open

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    const char* DumpSection() const override {
        return btnName == actionName::btnSetting ? "homeSprite" : nullptr;
    }
    void DumpState(nlohmann::json& out) const override;
};

// Switches the box colliders of every active object tagged "btnHome" on or off.
void SetHomeButtonsEnabled(engine::World& world, bool enabled);

}  // namespace hexapop
