/*
 * Runs one button of the settings popup, with btnName choosing the action. A press shrinks the
 * sprite and the release acts; the back button alone keeps its size. Closing undoes what
 * HomeAction did on opening: it clears isPause, switches the home buttons' colliders on again and
 * hides the popup.
 */
#include "shell/home/actiom_popup_setting.h"

#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"
#include "shell/home/display_switches.h"
#include "shell/home/home_action.h"
#include "shell/home/how_to_panel.h"
#include "shell/store_pages.h"

namespace hexapop {

void ActiomPopupSetting::Start() {
    btnSetting = world().Find("btn_setting");
    ShowSwitch();
}

// Only the two stored switches have on and off faces; other buttons return before their sprite is
// touched, so `on` is never read unset.
void ActiomPopupSetting::ShowSwitch() {
    bool on;
    if (btnName == btnNameSetting::btnAimGuide)
        on = IsAimGuideOn();
    else if (btnName == btnNameSetting::btnSymbols)
        on = IsSymbolsOn();
    else
        return;
    if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>())
        r->sprite = on ? spriteOn : spriteOff;
}

void ActiomPopupSetting::Update() {
    // Several buttons may see the same key press. Closing only sets fixed states, so a repeat
    // changes nothing.
    if (engine::Input::GetKeyDown("escape") && !HowToPanel::HoldsBackKey()) ClosePopup();
}

void ActiomPopupSetting::ClosePopup() {
    // With isPause left true, the settings button's next release would close the popup instead of
    // opening it, and the back key would not quit.
    if (btnSetting)
        if (auto* action = btnSetting->GetComponent<HomeAction>()) action->isPause = false;
    SetHomeButtonsEnabled(world(), true);
    if (engine::GameObject* popup = world().FindWithTag("popupSetting")) popup->SetActive(false);
}

void ActiomPopupSetting::OnMouseDown() {
    if (btnName != btnNameSetting::back) transform().localScale = {0.9f, 0.9f, 1};
}

void ActiomPopupSetting::OnMouseUp() {
    switch (btnName) {
        case btnNameSetting::btnExit:
            // The scale goes back before the popup is hidden, or the button would still be shrunk
            // at the next opening.
            transform().localScale = {1, 1, 1};
            ClosePopup();
            break;
        case btnNameSetting::btnSound:
            transform().localScale = {1, 1, 1};
            // True means silent: the listener is paused and its volume is 0.
            isVolum = !isVolum;
            engine::AudioListener::SetPause(isVolum);
            engine::AudioListener::SetVolume(isVolum ? 0.0f : 1.0f);
            break;
        case btnNameSetting::btnShare:
        case btnNameSetting::btnMore:
        case btnNameSetting::btnRate:
            OpenStoreFront();
            transform().localScale = {1, 1, 1};
            break;
        case btnNameSetting::back:
            ClosePopup();
            break;
        case btnNameSetting::btnAimGuide:
        case btnNameSetting::btnSymbols:
            transform().localScale = {1, 1, 1};
            if (btnName == btnNameSetting::btnAimGuide)
                SetAimGuide(!IsAimGuideOn());
            else
                SetSymbols(!IsSymbolsOn());
            ShowSwitch();
            break;
    }
}

}  // namespace hexapop
