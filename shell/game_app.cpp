#include "shell/game_app.h"

#include "ads/engine/ads_runtime.h"
#include "board/board_script_commands.h"
#include "game/debug_keys.h"
#include "game/game_script_commands.h"
#include "game/player_bot.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/script.h"
#include "shell/art/game_assets.h"
#include "shell/home/display_switches.h"
#include "shell/home/how_to_panel.h"
#include "shell/home/stored_sound.h"
#include "shell/scenes/boot_scene.h"
#include "shell/scenes/game_scene.h"
#include "shell/scenes/home_scene.h"
#include "shell/scenes/level_scene.h"
#include "shell/script_log_commands.h"

namespace hexapop {

ShellSettings ResolveSettings(const ShellSettings& release, const GameOptions& options) {
    ShellSettings s = release;
    if (options.home) s.home = *options.home;
    if (options.giftcodeUrl) s.giftcodeUrl = *options.giftcodeUrl;
    return s;
}

void InstallGame(engine::World& world, engine::ScriptCommands& commands,
                 const GameOptions& options) {
    SetDebugKeysEnabled(options.debugKeys);
    HowToPanel::SetShowOnFirstStart(options.howToOnFirstStart);
    // The house ads show the game's own logo.
    InstallAds(
        world, commands, [](const std::string&) { return GameSprite("title_home"); },
        options.desktopAds);
    world.RegisterScene(kBootSceneName, kBootSceneIndex, WithStoredSound(BuildBootScene));
    world.RegisterScene("Home", kHomeSceneIndex, WithStoredSound(BuildHomeScene));
    world.RegisterScene("SelectLevel", kSelectLevelSceneIndex,
                        WithStoredSound(BuildSelectLevelScene));
    RegisterGameScenes(world, kGameSceneIndex, kGamePlay1SceneIndex);
    RegisterLevelScene(world, kLevelSceneIndex);

    RegisterBoardScriptCommands(commands);
    RegisterGameScriptCommands(commands);
    RegisterLogScriptCommands(commands);
    RegisterHowToScriptCommands(commands);
}

void StartGame(engine::World& world, const GameOptions& options) {
    ShellSettings::Install(ResolveSettings(ShellSettings::Load(), options));
    PlayerBot::Settings().seed = options.seed;
    PlayerBot::Settings().autoplay = options.autoplay;
    ApplyStoredSymbols();
    // Painted while the window opens, the home screen's first.
    if (options.artAhead) PrepareArtAhead(HomeSceneArt());
    // The ad facade and its networks, made once for the whole run, before any scene uses them.
    StartAds(world);
    world.LoadSceneNow(kBootSceneName);
    // The boot objects are awake (frame rate, the persistent cover); loading another
    // scene now drops Bootstrap before it starts, so its fade and its own load never happen.
    if (!options.startScene.empty()) world.LoadSceneNow(options.startScene);
}

}  // namespace hexapop
