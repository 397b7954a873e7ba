#include "shell/game_app.h"

#include "ads/engine/engine_ads_host.h"
#include "ads/sdk/ads_stand_in.h"
#include "ads/sdk/stand_in_settings.h"
#include "board/board_script_commands.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/script.h"
#include "shell/scenes/boot_scene.h"
#include "shell/scenes/game_scene.h"
#include "shell/scenes/home_scene.h"
#include "shell/scenes/level_scene.h"
#include "shell/script_log_commands.h"

namespace hexapop {
namespace {

// "set ads.NAME VALUE" and "adclose" for the stand-in ad networks.
void RegisterAdsScriptCommands(engine::ScriptCommands& commands) {
    for (const char* name : {"ads.main.fill", "ads.backup.fill", "ads.failureRate", "ads.latency",
                             "ads.showLength", "ads.result"}) {
        std::string key = name;
        commands.RegisterSetting(key,
                                 {[key](const std::string& value) -> std::optional<std::string> {
                                      sdk::StandInSettings probe;
                                      if (probe.SetOption(key, value)) return std::nullopt;
                                      return "'" + value + "' is not a value for " + key;
                                  },
                                  [](const std::string& n, const std::string& value) {
                                      AdsStandIn::SetOption(n, value);
                                  }});
    }
    commands.Register("adclose", {[](const engine::ScriptLine& l) -> std::optional<std::string> {
                                      if (!l.args.empty()) return "'adclose' takes no arguments";
                                      return std::nullopt;
                                  },
                                  [](const engine::ScriptLine&, engine::ScriptContext& c) {
                                      if (AdsStandIn::CloseAdOnScreen())
                                          return engine::ScriptFlow::Continue;
                                      c.message = "adclose: no ad on screen";
                                      return engine::ScriptFlow::Fail;
                                  }});
}

}  // namespace

ShellSettings ResolveSettings(const ShellSettings& release, const GameOptions& options) {
    ShellSettings s = release;
    if (options.home) s.home = *options.home;
    if (options.giftcodeUrl) s.giftcodeUrl = *options.giftcodeUrl;
    return s;
}

void InstallGame(engine::World& world, engine::ScriptCommands& commands, const GameOptions&) {
    EngineAdsHost::InstallAsCurrent();
    world.RegisterScene(kBootSceneName, kBootSceneIndex, BuildBootScene);
    world.RegisterScene("Home", kHomeSceneIndex, BuildHomeScene);
    world.RegisterScene("SelectLevel", kSelectLevelSceneIndex, BuildSelectLevelScene);
    RegisterGameScenes(world, kGameSceneIndex, kGamePlay1SceneIndex);
    RegisterLevelScene(world, kLevelSceneIndex);

    RegisterBoardScriptCommands(commands);
    RegisterAdsScriptCommands(commands);
    RegisterLogScriptCommands(commands);
}

void StartGame(engine::World& world, const GameOptions& options) {
    ShellSettings::Install(ResolveSettings(ShellSettings::Load(), options));
    world.LoadSceneNow(kBootSceneName);
    // The boot objects are awake (frame rate, ad facade, the persistent cover); loading another
    // scene now drops Bootstrap before it starts, so its fade and its own load never happen.
    if (!options.startScene.empty()) world.LoadSceneNow(options.startScene);
}

}  // namespace hexapop
