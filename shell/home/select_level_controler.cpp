/*
 * Stores the choice before changing scene, because GoGameScene passes no argument and the stored
 * "NumTypeBall" has to carry it.
 */
#include "shell/home/select_level_controler.h"

#include "game/transition.h"
#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "shell/define.h"

namespace hexapop {

void SelectLevelControler::Choose(int colours) {
    engine::PlayerPrefs::SetInt("NumTypeBall", colours);
    GoGameScene();
}

void SelectLevelControler::BtnSlowOnClick() {
    Choose(3);
}

void SelectLevelControler::BtnFastOnClick() {
    Choose(5);
}

void SelectLevelControler::BtnDangeruosOnClick() {
    Choose(7);
}

void SelectLevelControler::BtnBackOnClick() {
    GoHomeScene();
}

void SelectLevelControler::GoGameScene() {
    // The callback captures the world rather than this component, so the load does not depend on
    // the panel when the callback runs.
    engine::World* w = &world();
    Transition::CoverThen([w] { w->LoadScene(Define::GameScene); });
}

void SelectLevelControler::GoHomeScene() {
    world().LoadScene(Define::HomeScene);
}

void SelectLevelControler::Update() {
    if (engine::Input::GetKeyUp("escape")) GoHomeScene();
}

}  // namespace hexapop
