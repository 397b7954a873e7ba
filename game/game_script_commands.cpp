#include "game/game_script_commands.h"

#include <optional>
#include <string>

#include "game/board_link.h"
#include "game/debug_keys.h"
#include "game/line_game_over.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/runtime/script.h"

namespace hexapop {

namespace {

std::optional<std::string> NeedBool(const std::string& value) {
    if (value == "true" || value == "false") return std::nullopt;
    return "'" + value + "' is not true or false";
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
                                  board->IsMoveDown = value == "true";
                              }});
}

}  // namespace hexapop
