#include "board/board_script_commands.h"

#include <optional>
#include <string>

#include "board/manager_controller.h"
#include "board/shot_path.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/runtime/script.h"

namespace hexapop {
namespace {

constexpr float kAimDistance = 3.0f;

std::optional<std::string> OneAngle(const engine::ScriptLine& line) {
    if (line.args.size() != 1 || !engine::ParseNumber(line.args[0]))
        return "'" + line.command + "' takes one angle in degrees";
    return std::nullopt;
}

// Presses the pointer at the aim point for `degrees`; false (with a message) without a board.
bool PressAim(const engine::ScriptLine& line, engine::ScriptContext& ctx, engine::Vec2& screen) {
    ManagerController* board = ManagerController::Instance;
    engine::Camera* cam = engine::Camera::main();
    if (!board || !board->DirectObj || !cam) {
        ctx.message = "'" + line.command + "' needs a board and a main camera in the scene";
        return false;
    }
    float degrees = static_cast<float>(*engine::ParseNumber(line.args[0]));
    engine::Vec2 from = board->DirectObj->transform().position().xy();
    engine::Vec2 at = from + AimDirection(degrees) * kAimDistance;
    screen = cam->WorldToScreenPoint(engine::Vec3(at));
    engine::Input::FeedPointerMove(screen);
    engine::Input::FeedPointerDown(screen);
    ctx.StepFrame();
    return true;
}

}  // namespace

void RegisterBoardScriptCommands(engine::ScriptCommands& commands) {
    commands.Register("aim",
                      {OneAngle, [](const engine::ScriptLine& line, engine::ScriptContext& ctx) {
                           engine::Vec2 screen;
                           return PressAim(line, ctx, screen) ? engine::ScriptFlow::Continue
                                                              : engine::ScriptFlow::Error;
                       }});
    commands.Register("shoot",
                      {OneAngle, [](const engine::ScriptLine& line, engine::ScriptContext& ctx) {
                           engine::Vec2 screen;
                           if (!PressAim(line, ctx, screen)) return engine::ScriptFlow::Error;
                           engine::Input::FeedPointerUp(screen);
                           ctx.StepFrame();
                           return engine::ScriptFlow::Continue;
                       }});
}

}  // namespace hexapop
