/*
 * Runs one sprite button of the home screen: the settings button toggles the popup, the others
 * start a mode. For the settings button, isPause, the popup's visibility and the colliders of the
 * "btnHome" objects change together, and ActiomPopupSetting resets the same three when the popup
 * is closed from inside.
 */
#include "shell/home/home_action.h"

#include <nlohmann/json.hpp>

#include "platform/app/application.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "shell/define.h"
#include "shell/home/how_to_panel.h"

namespace hexapop {

void SetHomeButtonsEnabled(engine::World& world, bool enabled) {
    for (engine::GameObject* o : world.FindGameObjectsWithTag("btnHome"))
        if (auto* box = o->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(enabled);
}

void HomeAction::Start() {
    isPause = false;
}

void HomeAction::Update() {
    // Only the settings button listens, so a key press quits once, and the isPause tested below is
    // the one the popup's buttons clear.
    if (btnName != actionName::btnSetting) return;
    // While the popup is open the key belongs to its own buttons, which close it instead of
    // quitting.
    if (engine::Input::GetKeyDown("escape") && !isPause && !HowToPanel::HoldsBackKey()) {
        engine::Log::Info("quit game");
        engine::Application::Quit();
    }
}

void HomeAction::OnMouseDown() {
    transform().localScale = {0.9f, 0.9f, 1};
}

void HomeAction::OnMouseUp() {
    // TypePlay is written before the load is requested, so that the next scene can read which mode
    // was picked.
    auto play = [this](int typePlay, const char* scene) {
        transform().localScale = {1, 1, 1};
        engine::PlayerPrefs::SetInt("TypePlay", typePlay);
        world().LoadScene(scene);
    };
    switch (btnName) {
        case actionName::btnSetting:
            if (!isPause) {
                // The colliders go off first, so that the buttons behind the popup take no clicks
                // while it is up.
                SetHomeButtonsEnabled(world(), false);
                isPause = true;
                if (popupSetting) popupSetting->SetActive(true);
            } else {
                isPause = false;
                SetHomeButtonsEnabled(world(), true);
                if (popupSetting) popupSetting->SetActive(false);
            }
            transform().localScale = {1, 1, 1};
            break;
        case actionName::btArcade:
            // Arcade passes through the difficulty screen, which stores the colour count before it
            // loads the game scene.
            play(1, "SelectLevel");
            break;
        case actionName::btnTimerRush:
            play(2, Define::GameScene);
            break;
        case actionName::btnAdventure:
            play(3, Define::LevelScene);
            break;
    }
}

void HomeAction::DumpState(nlohmann::json& out) const {
    out["isPause"] = isPause;
    out["popupShown"] = popupSetting && popupSetting->activeSelf();
    // Maps each button's name to whether its collider is off. Buttons sharing a name share one
    // entry, and the last one found wins.
    nlohmann::json blocked = nlohmann::json::object();
    for (engine::GameObject* o : world().FindGameObjectsWithTag("btnHome"))
        if (auto* box = o->GetComponent<engine::BoxCollider2D>())
            blocked[o->name] = !box->enabled();
    out["blocked"] = blocked;
}

}  // namespace hexapop
