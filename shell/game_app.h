#pragma once

#include <optional>
#include <string>

#include "shell/shell_settings.h"

namespace engine {
class World;
class ScriptCommands;
}  // namespace engine

namespace hexapop {

// What the command line asks of the game, over the release settings.
struct GameOptions {
    std::string startScene;                  // --scene: loaded at once after the boot objects
    std::optional<HomeFrontEnd> home;        // --home canvas|sprite
    std::optional<std::string> giftcodeUrl;  // --giftcode-url
    bool debugKeys = false;                  // headless runs and --debug-keys
    bool howToOnFirstStart = false;          // the desktop shows the how-to on a first start
    bool desktopAds = false;                 // a desktop run without --ads-demo: no fill
    unsigned long long seed = 1;             // --seed: the player bot's generator starts from it
    bool autoplay = false;                   // --autoplay: the bot plays every game
    bool artAhead = false;                   // the desktop paints the art on a worker
};

// Build indices of the registered scenes: the boot scene first, "Home" at 1 (Bootstrap's
// default `nextScene`); the others are loaded by name.
inline constexpr int kBootSceneIndex = 0;
inline constexpr int kHomeSceneIndex = 1;
inline constexpr int kSelectLevelSceneIndex = 2;
inline constexpr int kGameSceneIndex = 3;
inline constexpr int kLevelSceneIndex = 4;
inline constexpr int kGamePlay1SceneIndex = 5;
inline constexpr const char* kBootSceneName = "Boot";

// Registers every scene, the ads host and the game's script commands in a world.
void InstallGame(engine::World& world, engine::ScriptCommands& commands,
                 const GameOptions& options);

// Reads the release settings (resources must be set up), applies the command line over them,
// and loads the boot scene (build index 0) — or creates the boot scene's persistent objects and
// then loads `options.startScene` at once.
void StartGame(engine::World& world, const GameOptions& options);

// The release settings with the command line's overrides applied.
ShellSettings ResolveSettings(const ShellSettings& release, const GameOptions& options);

}  // namespace hexapop
