#pragma once

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "shell/game_app.h"

namespace engine {
class PreferenceStore;
}  // namespace engine

namespace hexapop {

// The set-up a recording keeps (--record) and a replay restores (--replay): the seed, the
// screen, the options that shape the game and the settings in which a desktop run differs
// from a headless one (developer keys, the first-start how-to, the stand-in ads' fill, the
// art's scale). The starting preferences are added by the caller.
nlohmann::json RecordingSetup(const CommandLine& cl, const GameOptions& options, float artScale);

// Takes a recording's set-up over the command line (warning about --seed and --size, which it
// replaces) and into the game's options. False, with `error`, if the set-up is not sound.
bool ApplyRecordingSetup(const nlohmann::json& setup, CommandLine& cl, GameOptions& options,
                         std::string& error);

// Replaces every stored preference with the recorded ones.
void RestorePreferences(engine::PreferenceStore& store, const nlohmann::json& prefs);

}  // namespace hexapop
