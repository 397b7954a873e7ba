/*
 * Lets script lines drive and set up a running board. `aim` and `shoot` feed pointer events and
 * step frames, so the board reacts as it would to a player, while `setball`, `setrow` and
 * `setlauncher` change the grid and the waiting balls directly. Each command is registered as a
 * pair: a check that sees only the line's text, and an action that runs on the live board. The
 * actions dereference parsed numbers without testing them, so they depend on the check having
 * passed first. The board is looked up anew for each action, which fails with a message when there
 * is none.
 */
#include "board/board_script_commands.h"

#include <optional>
#include <string>
#include <vector>

#include "board/ball_script.h"
#include "board/board_rules.h"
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

// With the launcher at y -3.85, an aim of 0 degrees presses at y -0.85, straight above it.
constexpr float kAimDistance = 3.0f;
// Rows, columns and colour ids a script may name: far past any grid, well inside an int.
constexpr long long kMaxCell = 1000;

// Shared by `aim` and `shoot`; once it passes, args[0] exists and is a number, which PressAim
// takes for granted.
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
    // The launcher's current world position is the origin of the aim, so the command still works
    // if the launcher is moved.
    engine::Vec2 from = board->DirectObj->transform().position().xy();
    engine::Vec2 at = from + AimDirection(degrees) * kAimDistance;
    // Pointer input is in screen coordinates, hence the need for a main camera. The point goes
    // back to the caller so that `shoot` can release exactly where it pressed.
    screen = cam->WorldToScreenPoint(engine::Vec3(at));
    // The move comes first so that the pointer is already at the aim point when the press arrives.
    engine::Input::FeedPointerMove(screen);
    engine::Input::FeedPointerDown(screen);
    // The press gets a frame of its own; a release fed in the same frame could hide the aiming
    // step from the board.
    ctx.StepFrame();
    return true;
}

// Any resting ball: only a ball knows where the moving field is now.
BallScript* AnyGridBall(ManagerController& board) {
    // Scans from the top row down and returns the first ball found, or null for an empty grid. It
    // does not matter which one, since SpotOf measures from that ball's own row and column.
    for (int r = 0; r < board.Balls.numRow(); ++r)
        for (int c = 0; c < board.Balls.numColl(); ++c)
            if (BallScript* b = board.Balls(r, c)) return b;
    return nullptr;
}

// Where cell (row, coll) is now and whether its row is shifted: worked out from the resting
// ball `ref`, or from the board's own geometry when the grid is empty.
struct CellSpot {
    engine::Vec3 at;
    bool odd;
};
// Rows alternate between shifted and unshifted, so parity relative to a known row is enough. From
// an unshifted ball at row 2, column 3, cell (3, 3) is one row off: it comes out shifted, half a
// ball width to the right and one BallHeight lower.
CellSpot SpotOf(const ManagerController& board, const BallScript* ref, int row, int coll) {
    if (!ref) {
        // `IsOddRow` of the board describes row 0: even rows share its value and odd rows have the
        // opposite one.
        bool odd = board.IsOddRow != (row % 2 != 0);
        engine::Vec2 p = rules::CellCentre({board.InitPos.x, board.TopRowY()}, board.BallWidth,
                                           board.BallHeight, row, coll, odd);
        return {{p.x, p.y, 0}, odd};
    }
    // Comparing the remainder with 0 rather than 1 keeps this right for rows above `ref`, where
    // the difference is negative and the remainder can be -1.
    bool odd = ref->IsOddRow != ((row - ref->Row) % 2 != 0);
    auto shift = [&](bool o) { return o ? 0.5f * board.BallWidth : 0.0f; };
    engine::Vec3 at = ref->transform().position();
    // Adds the target row's shift and removes the one already in the ball's position. From a
    // shifted ball to the same column of an unshifted row, x changes by minus half a ball width.
    at.x +=
        static_cast<float>(coll - ref->Coll) * board.BallWidth + shift(odd) - shift(ref->IsOddRow);
    at.y -= static_cast<float>(row - ref->Row) * board.BallHeight;
    return {at, odd};
}

// Takes the ball out of cell (row, coll), if there is one.
void EmptyCell(ManagerController& board, int row, int coll) {
    if (BallScript* existing = board.Balls(row, coll)) {
        // The cell is cleared before the ball goes back to the pool, so the grid does not keep a
        // pointer to a ball that may be reused elsewhere.
        board.Balls(row, coll) = nullptr;
        board.world().pool().Despawn(&existing->gameObject());
    }
}

// A resting ball of colour `id` in the empty cell (row, coll) at `spot`.
std::optional<std::string> PutBall(ManagerController& board, int row, int coll, int id,
                                   const CellSpot& spot) {
    BallScript* ball = board.GetBall(spot.at);
    if (!ball) return "no ball could be made";
    // The grid entry, the ball's row and column, its shift flag and its position must agree,
    // because SpotOf may later measure other cells from this ball.
    board.Balls(row, coll) = ball;
    ball->SetId(id, row, coll);
    ball->IsOddRow = spot.odd;
    // The ball template is built with its collider off; a resting ball needs it on for shots to
    // hit.
    ball->circle()->SetEnabled(true);
    return std::nullopt;
}

// A colour id is an index into `BallImgs`: with 12 pictures, 0 to 11 pass. Negative ids pass too,
// as they mean an empty cell; the cast to int matters here, since an unsigned comparison would
// refuse -1.
std::optional<std::string> CheckColour(const ManagerController& board, int id) {
    if (id >= static_cast<int>(board.BallImgs.size())) return "no colour " + std::to_string(id);
    return std::nullopt;
}

// Puts a ball of colour `id` into the empty cell (row, coll) where the field is now, or (id -1)
// takes the ball out of it: a test fixture and a way to rebuild a reported position.
std::optional<std::string> PlaceBall(ManagerController& board, int row, int coll, int id) {
    // The bounds test precedes every access to the cell. The script check only limits the numbers
    // to 1000, not to the size of this grid.
    if (!board.Balls.Contains(row, coll))
        return "no cell (" + std::to_string(row) + ", " + std::to_string(coll) + ")";
    // Emptying comes before the occupied test, and emptying a cell that is already empty succeeds.
    if (id < 0) {
        EmptyCell(board, row, coll);
        return std::nullopt;
    }
    // An occupied cell is refused, not replaced: a script has to empty it with -1 first.
    if (board.Balls(row, coll))
        return "cell (" + std::to_string(row) + ", " + std::to_string(coll) + ") holds a ball";
    if (auto e = CheckColour(board, id)) return e;
    // Placing a single ball needs another resting ball to measure from; `setrow` can also fill an
    // empty grid.
    BallScript* ref = AnyGridBall(board);
    if (!ref) return "the grid is empty";
    CellSpot spot = SpotOf(board, ref, row, coll);
    // Balls already in this row decide the shift flag; the value worked out from parity stands
    // only when the row is empty.
    for (int c = 0; c < board.Balls.numColl(); ++c)
        if (BallScript* same = board.Balls(row, c)) spot.odd = same->IsOddRow;
    return PutBall(board, row, coll, id, spot);
}

// Replaces row `row` with one colour id per column (-1: empty); nothing changes on an error.
std::optional<std::string> PlaceRow(ManagerController& board, int row,
                                    const std::vector<int>& ids) {
    if (row < 0 || row >= board.Balls.numRow()) return "no row " + std::to_string(row);
    // The column count belongs to the live board, so it is compared here and not in the script
    // check.
    if (static_cast<int>(ids.size()) != board.Balls.numColl())
        return "the grid has " + std::to_string(board.Balls.numColl()) + " columns, " +
               std::to_string(ids.size()) + " ids given";
    // Every id is checked before the first cell is touched, so a wrong colour at the end of the
    // line leaves the old row in place.
    for (int id : ids)
        if (auto e = CheckColour(board, id)) return e;
    // The reference is taken before the row empties: it may be the only ball there is.
    const BallScript* ref = AnyGridBall(board);
    // All positions are worked out before any ball is removed: SpotOf reads `ref`'s transform, and
    // `ref` may itself be in this row and about to return to the pool.
    std::vector<CellSpot> spots;
    for (int c = 0; c < board.Balls.numColl(); ++c) spots.push_back(SpotOf(board, ref, row, c));
    // The whole row is cleared first, so a column given as -1 ends up empty and PutBall finds its
    // cell free.
    for (int c = 0; c < board.Balls.numColl(); ++c) EmptyCell(board, row, c);
    for (int c = 0; c < board.Balls.numColl(); ++c)
        if (ids[static_cast<std::size_t>(c)] >= 0)
            if (auto e = PutBall(board, row, c, ids[static_cast<std::size_t>(c)],
                                 spots[static_cast<std::size_t>(c)]))
                return e;
    return std::nullopt;
}

// The running board, or a script error naming the command.
ManagerController* BoardFor(const engine::ScriptLine& line, engine::ScriptContext& ctx) {
    ManagerController* board = ManagerController::Instance.get();
    if (!board) ctx.message = "'" + line.command + "' needs a board in the scene";
    return board;
}

// Turns a helper's optional error text into the script's flow: no text continues, a text is
// prefixed with the command's name and stops with an error.
engine::ScriptFlow Report(const engine::ScriptLine& line, engine::ScriptContext& ctx,
                          const std::optional<std::string>& error) {
    if (!error) return engine::ScriptFlow::Continue;
    ctx.message = line.command + ": " + *error;
    return engine::ScriptFlow::Error;
}

// Every argument from `from` on an integer from `lowest` to kMaxCell.
std::optional<std::string> Integers(const engine::ScriptLine& line, std::size_t from,
                                    long long lowest, const char* what) {
    // Stops at the first bad argument and quotes it; `what` completes the sentence, as in "'x' is
    // not a colour id, at most 1000".
    for (std::size_t i = from; i < line.args.size(); ++i)
        if (!engine::ParseIntegerIn(line.args[i], lowest, kMaxCell))
            return "'" + line.args[i] + "' is not " + what + ", at most 1000";
    return std::nullopt;
}

// Only for text that a check has already accepted: an unreadable one would dereference an empty
// result, and the limit of 1000 keeps the cast from losing digits.
int Int(const std::string& text) {
    return static_cast<int>(*engine::ParseInteger(text));
}

}  // namespace

void RegisterBoardScriptCommands(engine::ScriptCommands& commands) {
    commands.Register("aim",
                      {OneAngle, [](const engine::ScriptLine& line, engine::ScriptContext& ctx) {
                           // The pointer stays down after `aim`, so the board is still aiming when
                           // the next script line runs.
                           engine::Vec2 screen;
                           return PressAim(line, ctx, screen) ? engine::ScriptFlow::Continue
                                                              : engine::ScriptFlow::Error;
                       }});
    commands.Register("shoot",
                      {OneAngle, [](const engine::ScriptLine& line, engine::ScriptContext& ctx) {
                           engine::Vec2 screen;
                           if (!PressAim(line, ctx, screen)) return engine::ScriptFlow::Error;
                           // Releases at the pressed point, so the angle does not change, then
                           // steps once more for the board to see the release.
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
             ManagerController* board = BoardFor(line, ctx);
             if (!board) return engine::ScriptFlow::Error;
             return Report(
                 line, ctx,
                 PlaceBall(*board, Int(line.args[0]), Int(line.args[1]), Int(line.args[2])));
         }});
    commands.Register(
        "setrow", {[](const engine::ScriptLine& line) -> std::optional<std::string> {
                       if (line.args.size() < 2)
                           return "'setrow' takes a row and one colour id per column (-1: empty)";
                       // The number of rows is a class constant, so a bad row is refused without a
                       // board.
                       auto row = engine::ParseIntegerIn(line.args[0], 0, kMaxCell);
                       if (!row || *row >= ManagerController::NumRow)
                           return "'" + line.args[0] + "' is not a row (0 to " +
                                  std::to_string(ManagerController::NumRow - 1) + ")";
                       return Integers(line, 1, -1, "a colour id (-1 to empty the cell)");
                   },
                   [](const engine::ScriptLine& line, engine::ScriptContext& ctx) {
                       ManagerController* board = BoardFor(line, ctx);
                       if (!board) return engine::ScriptFlow::Error;
                       std::vector<int> ids;
                       // Argument 0 is the row, so column 0 takes its id from argument 1.
                       for (std::size_t i = 1; i < line.args.size(); ++i)
                           ids.push_back(Int(line.args[i]));
                       return Report(line, ctx, PlaceRow(*board, Int(line.args[0]), ids));
                   }});
    commands.Register(
        "setlauncher",
        {[](const engine::ScriptLine& line) -> std::optional<std::string> {
             if (line.args.empty() || line.args.size() > 2)
                 return "'setlauncher' takes the launcher's colour id and, if given, the next "
                        "one's";
             return Integers(line, 0, 0, "a colour id");
         },
         [](const engine::ScriptLine& line, engine::ScriptContext& ctx) {
             ManagerController* board = BoardFor(line, ctx);
             if (!board) return engine::ScriptFlow::Error;
             // Same order as the arguments: the launcher's ball, then the next one. The check
             // allows at most two arguments, which keeps the index inside this array.
             BallScript* balls[] = {board->_firstBall.get(), board->_secondBall.get()};
             // One loop checks and a second one applies, so a bad second id does not leave the
             // first ball already recoloured.
             for (std::size_t i = 0; i < line.args.size(); ++i) {
                 int id = Int(line.args[i]);
                 if (auto e = CheckColour(*board, id)) return Report(line, ctx, e);
                 if (!balls[i]) return Report(line, ctx, std::string("no ball in the launcher"));
             }
             for (std::size_t i = 0; i < line.args.size(); ++i)
                 balls[i]->SetId(Int(line.args[i]), 0, 0);
             return engine::ScriptFlow::Continue;
         }});
}

}  // namespace hexapop
