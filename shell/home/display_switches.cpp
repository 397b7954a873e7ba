/*
 * Keeps both display switches in the preferences as 1 or 0 and passes the symbols setting on to
 * the ball art.
 */
#include "shell/home/display_switches.h"

#include "game/aim_guide.h"
#include "platform/prefs/player_prefs.h"
#include "shell/art/game_assets.h"

namespace hexapop {

bool IsAimGuideOn() {
    return AimGuide::Enabled();
}

void SetAimGuide(bool on) {
    engine::PlayerPrefs::SetInt("AimGuide", on ? 1 : 0);
}

bool IsSymbolsOn() {
    return engine::PlayerPrefs::GetInt("Symbols", 0) == 1;
}

void SetSymbols(bool on) {
    engine::PlayerPrefs::SetInt("Symbols", on ? 1 : 0);
    // Passed on at once; the stored value otherwise gets there only through ApplyStoredSymbols.
    SetColourBlindSymbols(on);
}

void ApplyStoredSymbols() {
    SetColourBlindSymbols(IsSymbolsOn());
}

}  // namespace hexapop
