#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/audio/synth.h"

namespace hexapop {

// The two music loops: "music_menu", calm, for the home, difficulty and level map screens, and
// "music_play", livelier, for a game. Each is one seamless period (every note has died away
// before the period ends), mixed well under the effects' level.
inline constexpr std::array<std::string_view, 2> kMusicNames = {"music_menu", "music_play"};

// Synthesises the loop called `name` (one of kMusicNames) at 44.1 kHz; an empty clip for any
// other name. The same samples on every run.
engine::AudioClip SynthesiseMusic(const std::string& name);

}  // namespace hexapop
