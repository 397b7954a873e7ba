/*
 * Picks one of the two home-screen builders from the shell settings, read anew at each build, and
 * holds the list of art names.
 */
#include "shell/scenes/home_scene.h"

#include "shell/shell_settings.h"

namespace hexapop {

const std::vector<std::string>& HomeSceneArt() {
    // Built on the first call and kept afterwards, so the returned reference stays valid.
    static const std::vector<std::string> names = {
        "bg_home",       "title_home", "btn_arcade",      "btn_timerush", "btn_adventure",
        "btn_sound_on",  "btn_aim_on", "btn_symbols_off", "btn_rate",     "btn_giftcode",
        "btn_removeads", "popup",      "btn_slow",        "btn_fast",     "btn_dangerous",
        "btn_back",      "btn_close",  "panel",           "btn_help",     "input_field",
        "btn_wide",      "star_on",    "btn_sound_off",   "btn_aim_off",  "btn_symbols_on"};
    return names;
}

void BuildHomeScene(engine::World& world) {
    // Any value other than Sprite gets the canvas scene.
    if (ShellSettings::Current().home == HomeFrontEnd::Sprite) {
        BuildSpriteHomeScene(world);
    } else {
        BuildCanvasHomeScene(world);
    }
}

}  // namespace hexapop
