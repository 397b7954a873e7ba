#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

// The canvas home screen: its public operations are the click targets of the home buttons
// (Arcade through a fade, Time Rush's difficulty panel, Adventure, sound, rating page, gift
// codes, the aim guide and ball symbol switches); it reveals the screen when it starts and quits on
// the back key.
class HomeController : public engine::Component {
public:
    engine::Ref<engine::GameObject> objTimeRush;  // difficulty panel; first child scales in
    engine::Ref<engine::UIImage> BtnSound;
    engine::SpriteRef SoundOn, SoundOff;
    bool isVolum = false;  // sound is off
    engine::Ref<engine::GameObject> panelGiftCode;
    engine::Ref<engine::GameObject> removeAds;
    // The display switches beside the sound button: the aim guide and the ball symbols.
    engine::Ref<engine::UIImage> BtnAimGuide;
    engine::SpriteRef AimGuideOn, AimGuideOff;
    engine::Ref<engine::UIImage> BtnSymbols;
    engine::SpriteRef SymbolsOn, SymbolsOff;

    void BtnArcadeOnClick();
    void BtnTimeRushOnClick();
    void BtnExitOnClick();
    void BtnAdventureOnClick();
    void BtnSoundOnClick();
    void BtnRateGame();
    void BtnGiftCodeOnClick();
    void BtnAimGuideOnClick();
    void BtnSymbolsOnClick();
    void BtnMoreGame() {}
    void BtnGoogleOnClick() {}

    void OnEnable() override;
    void Start() override;
    void Update() override;
    const char* DumpSection() const override { return "home"; }
    void DumpState(nlohmann::json& out) const override;

private:
    void ShowSwitches();
    // Closes the gift-code reply, else the gift-code panel, if one is up; false if neither is.
    bool CloseGiftCodePanel();
};

}  // namespace hexapop
