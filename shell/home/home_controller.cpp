/*
 * Drives the canvas home screen, whose buttons start a mode, open a panel or flip a stored switch.
 * Arcade and adventure store TypePlay and then go to a scene, while time rush stores it and opens
 * a panel. Switch pictures are set on enable and again after each click, so they follow the stored
 * values. The back key quits only when neither the how-to, the time rush panel nor the gift-code
 * panels claim it.
 */
#include "shell/home/home_controller.h"

#include <nlohmann/json.hpp>

#include "game/transition.h"
#include "platform/app/application.h"
#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "shell/define.h"
#include "shell/giftcode/panel_gift_code.h"
#include "shell/home/display_switches.h"
#include "shell/home/how_to_panel.h"
#include "shell/store_pages.h"

namespace hexapop {

void HomeController::OnEnable() {
    // Despite the name, true means muted: a stored 1 is silent, and a missing key reads as 0, so
    // sound starts on. Only the flag and the picture are set here, not the audio listener.
    isVolum = engine::PlayerPrefs::GetInt("Sound", 0) == 1;
    if (engine::UIImage* img = BtnSound.get()) img->sprite = isVolum ? SoundOff : SoundOn;
    ShowSwitches();
}

void HomeController::ShowSwitches() {
    if (engine::UIImage* img = BtnAimGuide.get())
        img->sprite = IsAimGuideOn() ? AimGuideOn : AimGuideOff;
    if (engine::UIImage* img = BtnSymbols.get())
        img->sprite = IsSymbolsOn() ? SymbolsOn : SymbolsOff;
}

void HomeController::Start() {
    if (removeAds) removeAds->SetActive(false);
    if (Transition* t = Transition::Ins.get()) t->Fadeout();
}

void HomeController::Update() {
    if (!engine::Input::GetKeyDown("escape")) return;
    // The how-to and the Time Rush panel, while up, take the back key themselves (the panel
    // goes back to "Home" when the key is released).
    if (HowToPanel::HoldsBackKey() || (objTimeRush && objTimeRush->activeInHierarchy())) return;
    if (CloseGiftCodePanel()) return;
    engine::Application::Quit();
}

// Closes one layer for each press and returns whether it did. With the reply and the code panel
// both up, the first press hides the reply, the second hides the code panel and a third quits the
// game.
bool HomeController::CloseGiftCodePanel() {
    engine::GameObject* panel = panelGiftCode.get();
    PanelGiftCode* gift = panel ? panel->GetComponent<PanelGiftCode>() : nullptr;
    if (!gift) return false;
    // The reply lies over the code panel: the back key closes it first, as its OK button does.
    if (engine::GameObject* reply = gift->replyPanel.get(); reply && reply->activeInHierarchy()) {
        reply->SetActive(false);
        return true;
    }
    // Tested only after the reply, because an accepted code hides this panel while its reply stays
    // up.
    if (!panel->activeInHierarchy()) return false;
    gift->Exit();
    return true;
}

void HomeController::BtnArcadeOnClick() {
    engine::PlayerPrefs::SetInt("TypePlay", 1);
    // The callback captures the world pointer instead of this component, so it does not depend on
    // the controller still existing when it runs.
    engine::World* w = &world();
    Transition::CoverThen([w] { w->LoadScene(Define::GameScene); });
}

void HomeController::BtnTimeRushOnClick() {
    // Stored as soon as the button is clicked, so leaving the panel through BtnExitOnClick keeps
    // TypePlay at 2 until another mode is picked.
    engine::PlayerPrefs::SetInt("TypePlay", 2);
    engine::GameObject* panel = objTimeRush.get();
    if (!panel) return;
    panel->SetActive(true);
    // Only the first child is animated, not the panel's root; a panel without children is simply
    // shown.
    if (panel->transform().childCount() == 0) return;
    engine::GameObject& body = panel->transform().GetChild(0)->gameObject();
    // Ends a tween left from an earlier opening. Without this, reopening within 0.3 seconds would
    // have two tweens setting the same scale.
    world().tweens().KillAll(&body);
    body.transform().localScale = {0, 0, 0};
    // OutBack grows slightly past full size before it settles at 1.
    world().tweens().Scale(&body, {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
}

void HomeController::BtnExitOnClick() {
    if (objTimeRush) objTimeRush->SetActive(false);
}

void HomeController::BtnAdventureOnClick() {
    engine::PlayerPrefs::SetInt("TypePlay", 3);
    // Loads directly, without the cover that arcade waits for.
    world().LoadScene(Define::LevelScene);
}

void HomeController::BtnSoundOnClick() {
    // With nothing stored, the first click makes isVolum true, pauses the listener at volume 0,
    // stores 1 and shows SoundOff; the second reverses all of it.
    isVolum = !isVolum;
    engine::AudioListener::SetPause(isVolum);
    engine::AudioListener::SetVolume(isVolum ? 0.0f : 1.0f);
    engine::PlayerPrefs::SetInt("Sound", isVolum ? 1 : 0);
    if (engine::UIImage* img = BtnSound.get()) img->sprite = isVolum ? SoundOff : SoundOn;
}

void HomeController::BtnRateGame() {
    OpenRatePage();
}

void HomeController::BtnGiftCodeOnClick() {
    if (panelGiftCode) panelGiftCode->SetActive(true);
}

void HomeController::BtnAimGuideOnClick() {
    SetAimGuide(!IsAimGuideOn());
    ShowSwitches();
}

void HomeController::BtnSymbolsOnClick() {
    SetSymbols(!IsSymbolsOn());
    ShowSwitches();
}

void HomeController::DumpState(nlohmann::json& out) const {
    out["isVolum"] = isVolum;
    const engine::UIImage* img = BtnSound.get();
    out["soundSprite"] = img && img->sprite ? img->sprite->name : "";
    const engine::UIImage* aim = BtnAimGuide.get();
    out["aimGuideSprite"] = aim && aim->sprite ? aim->sprite->name : "";
    const engine::UIImage* symbols = BtnSymbols.get();
    out["symbolsSprite"] = symbols && symbols->sprite ? symbols->sprite->name : "";
    out["timeRushShown"] = objTimeRush && objTimeRush->activeSelf();
    // The key is left out when the panel has no child. During the opening tween the value shows
    // how far the growth has come.
    if (objTimeRush && objTimeRush->transform().childCount() > 0)
        out["timeRushScale"] = objTimeRush->transform().GetChild(0)->localScale.x;
    const engine::GameObject* gift = panelGiftCode.get();
    out["giftCodeShown"] = gift && gift->activeSelf();
    const PanelGiftCode* panel = gift ? gift->GetComponent<PanelGiftCode>() : nullptr;
    out["giftReplyShown"] = panel && panel->replyPanel && panel->replyPanel->activeSelf();
}

}  // namespace hexapop
