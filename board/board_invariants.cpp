/*
 * Compares the board's grid, ball objects and colour counts with one another and writes a line of
 * text for each mismatch. CheckCells looks at each grid ball and then at the spacing between rows,
 * CheckBallObjects searches the world for balls that belong nowhere, and CheckHangingAndCensus
 * repeats the flood fill from row 0 and checks the launcher's colours. They share just the output
 * list, and a problem found by one does not stop the next. Call it between shots, because a ball
 * still sliding into its cell can be reported as out of place.
 */
#include "board/board_invariants.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "board/ball_script.h"
#include "board/board_fills.h"
#include "board/manager_controller.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace hexapop {
namespace {

constexpr float kTolerance = 0.03f;  // world units: far below a ball's size

std::string CellText(int r, int c) {
    // Appended piece by piece: g++ 12 warns falsely on `"(" + std::to_string(r)`.
    std::string text = "(";
    text += std::to_string(r);
    text += ", ";
    text += std::to_string(c);
    text += ')';
    return text;
}

// Each grid ball's record, collider and place on the screen.
void CheckCells(const ManagerController& board, std::vector<std::string>& out) {
    // Only rows that hold a ball get an entry, and the map keeps them in ascending order, which
    // the spacing check below relies on.
    std::map<int, std::pair<float, bool>> rows;  // row -> (y, shifted) of its first ball
    for (int r = 0; r < board.Balls.numRow(); ++r)
        for (int c = 0; c < board.Balls.numColl(); ++c) {
            BallScript* b = board.Balls(r, c);
            if (!b) continue;
            std::string at = "grid cell " + CellText(r, c);
            if (!b->gameObject().activeInHierarchy()) out.push_back(at + " holds an inactive ball");
            if (b->Row != r || b->Coll != c)
                out.push_back(at + " holds a ball that thinks it is at " +
                              CellText(b->Row, b->Coll));
            // A resting ball needs its collider, or a shot would pass through it instead of
            // landing beside it.
            if (!b->circle() || !b->circle()->enabled())
                out.push_back(at + " holds a ball without its collider");
            if (b->body() && !b->body()->isKinematic()) out.push_back(at + " holds a moving ball");
            engine::Vec3 p = b->transform().position();
            // x is checked against the column's fixed place, but y only against other balls, so
            // the field as a whole may stand at any height.
            float x = board.InitPos.x + board.BallWidth * static_cast<float>(c) +
                      (b->IsOddRow ? board.BallWidth * 0.5f : 0.0f);
            if (std::abs(p.x - x) > kTolerance)
                out.push_back(at + " holds a ball at x " + std::to_string(p.x) + ", not " +
                              std::to_string(x));
            // The first ball found in a row sets its height and shift; try_emplace leaves that
            // entry alone for later balls, which are compared with it.
            auto [it, first] = rows.try_emplace(r, p.y, b->IsOddRow);
            if (!first && std::abs(it->second.first - p.y) > kTolerance)
                out.push_back("row " + std::to_string(r) + " is not straight at column " +
                              std::to_string(c));
            if (!first && it->second.second != b->IsOddRow)
                out.push_back("row " + std::to_string(r) + " mixes shifted and unshifted balls");
        }
    // Neighbouring entries may have empty rows between them, so the distance is scaled by the row
    // difference. With a BallHeight of 0.86, rows 2 and 4 must be 1.72 apart and have the same
    // shift, while rows 2 and 5 must be 2.58 apart and differ in shift.
    for (auto it = rows.begin(); it != rows.end() && std::next(it) != rows.end(); ++it) {
        auto next = std::next(it);
        int dr = next->first - it->first;
        float dy = it->second.first - next->second.first;
        if (std::abs(dy - board.BallHeight * static_cast<float>(dr)) > kTolerance)
            out.push_back("rows " + std::to_string(it->first) + " and " +
                          std::to_string(next->first) + " are " + std::to_string(dy) + " apart");
        if ((dr % 2 != 0) != (it->second.second != next->second.second))
            out.push_back("rows " + std::to_string(it->first) + " and " +
                          std::to_string(next->first) + " do not alternate their shift");
    }
}

// Every ball object is accounted for: no ball lost off the field or left behind.
void CheckBallObjects(ManagerController& board, std::vector<std::string>& out) {
    // Built from the grid first, so the object search below can tell resting balls from strays; a
    // failed insert means the same ball was already met in another cell.
    std::set<const BallScript*> inGrid;
    for (int r = 0; r < board.Balls.numRow(); ++r)
        for (int c = 0; c < board.Balls.numColl(); ++c)
            if (BallScript* b = board.Balls(r, c); b && !inGrid.insert(b).second)
                out.push_back("a ball is in two grid cells, one of them " + CellText(r, c));
    for (engine::GameObject* o : board.world().AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        auto* b = o->GetComponent<BallScript>();
        // A falling ball is known only by its object name, "Down", so renaming such objects would
        // make each of them count as lost.
        if (!b || inGrid.count(b) || o->name == "Down") continue;
        if (b == board._firstBall.get() || b == board._secondBall.get() ||
            b == board.FlyingBall.get())
            continue;
        engine::Vec3 p = o->transform().position();
        out.push_back("ball '" + o->name + "' at (" + std::to_string(p.x) + ", " +
                      std::to_string(p.y) +
                      ") is neither in the grid, the launcher, the air "
                      "nor falling");
    }
    // The check goes one way: IsMoving without a flying ball is not reported.
    if (!board.IsMoving && board.FlyingBall)
        out.push_back("a ball is still flying while the board is not waiting for one");
}

// Every grid ball hangs from row 0; the launcher offers only colours that can be matched.
void CheckHangingAndCensus(ManagerController& board, std::vector<std::string>& out) {
    // Local marks and counts keep the check from disturbing the board's own census.
    FillMarks marks;
    std::array<int, rules::kColourSlots> counts{};
    std::vector<BallScript*> connected;
    fills::CollectConnected(board.Balls, board.StartRow, marks, counts, connected);
    // Sorting is what binary_search below needs. A row-0 ball can be listed twice, once when a
    // fill reaches it and once as a starting ball, and unique drops the repeat.
    std::sort(connected.begin(), connected.end());
    connected.erase(std::unique(connected.begin(), connected.end()), connected.end());
    int total = 0;
    std::vector<int> colours;
    for (int r = 0; r < board.Balls.numRow(); ++r)
        for (int c = 0; c < board.Balls.numColl(); ++c)
            if (BallScript* b = board.Balls(r, c)) {
                ++total;
                if (std::find(colours.begin(), colours.end(), b->Id) == colours.end())
                    colours.push_back(b->Id);
                if (!std::binary_search(connected.begin(), connected.end(), b))
                    out.push_back("ball at " + CellText(r, c) + " hangs from nothing");
            }
    // In Map mode both launcher balls must match a colour still on the field. An empty field has
    // nothing to match, so it passes, and an empty launcher slot is skipped.
    if (board.PlayType == PlayTypes::Map) {
        if (total == 0) return;
        for (const BallScript* b : {board._firstBall.get(), board._secondBall.get()})
            if (b && std::find(colours.begin(), colours.end(), b->Id) == colours.end())
                out.push_back("the launcher offers colour " + std::to_string(b->Id) +
                              ", which is not on the field");
        return;
    }
    // Until the first census (which fills the list of hanging balls) only the colours counted
    // at creation can be drawn, as the rules say; from then on every colour stays counted.
    if (board._ballsNoDown.empty()) return;
    for (int id = 0; id < board.NumTypeBall && id < rules::kColourSlots; ++id)
        if (board.TypeBallCount[static_cast<std::size_t>(id)] < 1)
            out.push_back("colour " + std::to_string(id) + " is counted out in an endless mode");
}

}  // namespace

std::vector<std::string> CheckBoardInvariants(ManagerController& board) {
    std::vector<std::string> out;
    CheckCells(board, out);
    CheckBallObjects(board, out);
    CheckHangingAndCensus(board, out);
    return out;
}

}  // namespace hexapop
