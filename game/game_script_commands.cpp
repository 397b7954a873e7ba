/*
 * Connects scripts to the running game through three true/false settings, two numeric bot settings
 * and the `bot` command. Each entry pairs a check, which returns an error text or nothing, with an
 * action on the same text. The actions dereference parsed numbers without testing them, so they
 * depend on the check having passed. Scene objects are looked up when an action runs, not at
 * registration, so a setting reaches the scene current at that moment.
 */
#include "game/game_script_commands.h"

#include <optional>
#include <sstream>
#include <string>

#include "game/board_link.h"
#include "game/debug_keys.h"
#include "game/line_game_over.h"
#include "game/player_bot.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/runtime/script.h"

namespace hexapop {

namespace {

// Only these exact lower-case words pass; "True" or "1" gets the error text. The setters can
// therefore compare with "true" alone and take the rest as false.
std::optional<std::string> NeedBool(const std::string& value) {
    if (value == "true" || value == "false") return std::nullopt;
    return "'" + value + "' is not true or false";
}

// Streams at default precision, so an error shows 60 as "60", where std::to_string would give
// "60.000000".
std::string Format(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A number setting within [low, high].
engine::ScriptSetting NumberSetting(double low, double high, float BotSettings::*field) {
    // The bounds are captured by value because the check outlives this call. Both ends are
    // allowed: from 0 to 45, "45" passes and "45.5" is refused.
    return {[low, high](const std::string& value) -> std::optional<std::string> {
                auto v = engine::ParseNumber(value);
                if (!v || *v < low || *v > high)
                    return "'" + value + "' is not a number from " + Format(low) + " to " +
                           Format(high);
                return std::nullopt;
            },
            [field](const std::string&, const std::string& value) {
                // Parsed a second time, since the check passes on no value. The target is the
                // shared bot settings, so no bot has to exist yet.
                PlayerBot::Settings().*field = static_cast<float>(*engine::ParseNumber(value));
            }};
}

// `bot N`: the game scene's bot plays N shots, or until the game ends, then the script goes on.
engine::ScriptFlow RunBot(const engine::ScriptLine& line, engine::ScriptContext& ctx) {
    engine::World* world = engine::World::Current();
    engine::Ref<PlayerBot> bot(world ? world->FindObjectOfType<PlayerBot>() : nullptr);
    if (!bot) {
        ctx.message = "'bot' needs a game in the scene";
        return engine::ScriptFlow::Error;
    }
    const long long shots = *engine::ParseInteger(line.args[0]);
    bot->Play(static_cast<int>(shots));
    // Enough frames for every shot at the slowest pace, and a long flight each; a game held by
    // a panel (pause) ends the command there.
    const long long frameCap =
        shots * static_cast<long long>((PlayerBot::Settings().pace + 12.0f) * 60.0f) + 600;
    // At a pace of 0.5, 3 shots get 3 * 750 + 600 = 2850 frames. The bot is tested each round
    // because a stepped frame can destroy it along with its scene.
    for (long long f = 0; f < frameCap && bot && bot->playing(); ++f) {
        if (engine::Application::quitRequested()) return engine::ScriptFlow::Continue;
        ctx.StepFrame();
    }
    // At the frame cap the bot is still playing; without this it would go on shooting under the
    // script's next lines.
    if (bot) bot->Stop();
    return engine::ScriptFlow::Continue;
}

}  // namespace

void RegisterGameScriptCommands(engine::ScriptCommands& commands) {
    commands.RegisterSetting(
        "dangerLine", {NeedBool, [](const std::string&, const std::string& value) {
                           LineGameOver* line = LineGameOver::ins.get();
                           if (!line) {
                               engine::Log::Warning("dangerLine: no danger line in this scene");
                               return;
                           }
                           for (auto& c : line->gameObject().components())
                               if (auto* collider = dynamic_cast<engine::Collider2D*>(c.get()))
                                   collider->SetEnabled(value == "true");
                       }});
    // Headless runs have the developer keys; a script can take them away to play as a player.
    commands.RegisterSetting("debugKeys",
                             {NeedBool, [](const std::string&, const std::string& value) {
                                  SetDebugKeysEnabled(value == "true");
                              }});
    commands.RegisterSetting("descent",
                             {NeedBool, [](const std::string&, const std::string& value) {
                                  ManagerController* board = Board();
                                  if (!board) {
                                      engine::Log::Warning("descent: no board in this scene");
                                      return;
                                  }
                                  // The setting says whether the field descends, the call whether
                                  // it is held, so "false" passes true.
                                  board->HoldDescent(value != "true");
                              }});
    commands.Register("bot", {[](const engine::ScriptLine& line) -> std::optional<std::string> {
                                  auto n = line.args.size() == 1
                                               ? engine::ParseInteger(line.args[0])
                                               : std::nullopt;
                                  // RunBot dereferences the number and narrows it to int, so a
                                  // missing, malformed or out-of-range count must be refused here.
                                  if (!n || *n < 1 || *n > 100000)
                                      return "'bot' takes a number of shots from 1 to 100000";
                                  return std::nullopt;
                              },
                              RunBot});
    commands.RegisterSetting("bot.pace", NumberSetting(0.1, 60, &BotSettings::pace));
    commands.RegisterSetting("bot.noise", NumberSetting(0, 45, &BotSettings::noise));
}

}  // namespace hexapop
