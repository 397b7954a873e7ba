/*
 * Handles one button of the difficulty screen, with feedback on press and the choice on release. A
 * difficulty stores its colour count and loads the game scene, while back loads the home scene and
 * stores nothing.
 */
#include "shell/home/action_time_rush.h"

#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "shell/define.h"

namespace hexapop {

void ActionTimeRush::ShowSprite(const engine::SpriteRef& sprite) {
    if (auto* r = gameObject().GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
}

void ActionTimeRush::Update() {
    if (engine::Input::GetKeyDown("escape")) world().LoadScene(Define::HomeScene);
}

void ActionTimeRush::OnMouseDown() {
    if (btnName == actionTimeRush::btnBack) {
        transform().localScale = {0.9f, 0.9f, 1};
    } else {
        ShowSprite(btnClick2);
    }
}

void ActionTimeRush::OnMouseUp() {
    int colours = 0;
    switch (btnName) {
        case actionTimeRush::btnSlow:
            colours = 3;
            break;
        case actionTimeRush::btnFast:
            colours = 5;
            break;
        case actionTimeRush::btnDangeruos:
            colours = 7;
            break;
        case actionTimeRush::btnBack:
            transform().localScale = {1, 1, 1};
            world().LoadScene(Define::HomeScene);
            // Leaves early so that NumTypeBall keeps its earlier value; going on would store 0
            // colours and request the game scene.
            return;
    }
    ShowSprite(btnClick1);
    // Written before the load is requested, so that the next scene finds it: btnFast, for example,
    // stores 5.
    engine::PlayerPrefs::SetInt("NumTypeBall", colours);
    world().LoadScene(Define::GameScene);
}

}  // namespace hexapop
