#include "board/board_script_commands.h"

#include <optional>
#include <string>

#include "board/ball_script.h"
#include "board/manager_controller.h"
#include "board/shot_path.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/pool.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/runtime/script.h"

namespace hexapop {
namespace {

constexpr float kAimDistance = 3.0f;
// Rows, columns and colour ids a script may name: far past any grid, well inside an int.
constexpr long long kMaxCell = 1000;

std::optional<std::string> OneAngle(const engine::ScriptLine& line) {
    if (line.args.size() != 1 || !engine::ParseNumberIn(line.args[0], -360.0, 360.0))
        return "'" + line.command + "' takes one angle in degrees, from -360 to 360";
    return std::nullopt;
}

// Presses the pointer at the aim point for `degrees`; false (with a message) without a board.
bool PressAim(const engine::ScriptLine& line, engine::ScriptContext& ctx, engine::Vec2& screen) {
    ManagerController* board = ManagerController::Instance.get();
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

// Puts a ball of colour `id` into the empty cell (row, coll) where the field is now, or (id -1)
// takes the ball out of it: a test fixture and a way to rebuild a reported position.
std::optional<std::string> PlaceBall(ManagerController& board, int row, int coll, int id) {
    if (!board.Balls.Contains(row, coll))
        return "no cell (" + std::to_string(row) + ", " + std::to_string(coll) + ")";
    BallScript* existing = board.Balls(row, coll);
    if (id < 0) {
        if (existing) {
            board.Balls(row, coll) = nullptr;
            board.world().pool().Despawn(&existing->gameObject());
        }
        return std::nullopt;
    }
    if (existing)
        return "cell (" + std::to_string(row) + ", " + std::to_string(coll) + ") holds a ball";
    if (id >= static_cast<int>(board.BallImgs.size())) return "no colour " + std::to_string(id);
    // Any resting ball tells where the field is and how its row is shifted.
    BallScript* ref = nullptr;
    for (int r = 0; r < board.Balls.numRow() && !ref; ++r)
        for (int c = 0; c < board.Balls.numColl() && !ref; ++c) ref = board.Balls(r, c);
    if (!ref) return "the grid is empty";
    bool odd = ref->IsOddRow != ((row - ref->Row) % 2 != 0);
    for (int c = 0; c < board.Balls.numColl(); ++c)
        if (BallScript* same = board.Balls(row, c)) odd = same->IsOddRow;
    auto shift = [&](bool o) { return o ? 0.5f * board.BallWidth : 0.0f; };
    engine::Vec3 at = ref->transform().position();
    at.x += (coll - ref->Coll) * board.BallWidth + shift(odd) - shift(ref->IsOddRow);
    at.y -= (row - ref->Row) * board.BallHeight;
    BallScript* ball = board.GetBall(at);
    if (!ball) return "no ball could be made";
    board.Balls(row, coll) = ball;
    ball->SetId(id, row, coll);
    ball->IsOddRow = odd;
    ball->circle()->SetEnabled(true);
    return std::nullopt;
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
    commands.Register(
        "setball",
        {[](const engine::ScriptLine& line) -> std::optional<std::string> {
             if (line.args.size() != 3 || !engine::ParseIntegerIn(line.args[0], 0, kMaxCell) ||
                 !engine::ParseIntegerIn(line.args[1], 0, kMaxCell) ||
                 !engine::ParseIntegerIn(line.args[2], -1, kMaxCell))
                 return "'setball' takes a row, a column and a colour id (-1 to empty the "
                        "cell), each at most 1000";
             return std::nullopt;
         },
         [](const engine::ScriptLine& line, engine::ScriptContext& ctx) {
             ManagerController* board = ManagerController::Instance.get();
             if (!board) {
                 ctx.message = "'setball' needs a board in the scene";
                 return engine::ScriptFlow::Error;
             }
             auto error = PlaceBall(*board, static_cast<int>(*engine::ParseInteger(line.args[0])),
                                    static_cast<int>(*engine::ParseInteger(line.args[1])),
                                    static_cast<int>(*engine::ParseInteger(line.args[2])));
             if (error) {
                 ctx.message = "setball: " + *error;
                 return engine::ScriptFlow::Error;
             }
             return engine::ScriptFlow::Continue;
         }});
}

}  // namespace hexapop
