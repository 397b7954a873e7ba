#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace hexapop {

// Which button of the sprite home screen's settings popup an ActiomPopupSetting is.
enum class btnNameSetting {
    btnExit = 0,
    btnSound = 1,
    btnShare = 2,
    btnMore = 3,
    btnRate = 4,
    back = 5,
    btnAimGuide = 6,  // the stored aim guide switch
    btnSymbols = 7    // the stored ball symbols switch
};

// One button of the settings popup: close, a sound switch of its own (not stored), the stored
// aim guide and ball symbol switches, and links to the store's front page. Every popup button
// closes the popup on the back key.
class ActiomPopupSetting : public engine::Component {
public:
    btnNameSetting btnName = btnNameSetting::btnExit;
    engine::Ref<engine::GameObject> btnSetting;  // found by the name "btn_setting"
    bool isVolum = false;
    engine::SpriteRef spriteOn, spriteOff;  // a stored switch's two faces

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    void ClosePopup();
    void ShowSwitch();
};

}  // namespace hexapop
