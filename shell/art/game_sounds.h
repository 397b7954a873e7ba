#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/synth.h"

namespace hexapop {

// Every clip the game plays, by the name of the `SoundManager` field it is wired to: the pop,
// the miss, game over, the earthquake, win, the bird hit, the three announcements, the seven
// steps of the combo ladder, the danger-line warning ("aooga", the clip of `aoogaSfx`) and the
// UI button click.
inline constexpr std::array<std::string_view, 18> kGameSoundNames = {
    "boom",   "boomFail", "gameover", "earthQuake", "win",    "whirleyHit",
    "xCombo", "xJura",    "xSuper",   "combo1",     "combo2", "combo3",
    "combo4", "combo5",   "combo6",   "combo7",     "aooga",  "buttonClick"};

// The clips meant to play on a looping source; each is exactly one seamless period long.
inline constexpr std::array<std::string_view, 1> kGameSoundLoops = {"aooga"};

// Synthesises every clip of `kGameSoundNames` at 44.1 kHz, keyed by that name (each clip's
// `name` is its key). Takes a few milliseconds; the result is the same on every run.
std::map<std::string, engine::AudioClip> SynthesiseGameSounds();

}  // namespace hexapop
