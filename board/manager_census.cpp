// Floating clusters, the colour census and level completion.
#include <algorithm>

#include "board/ball_script.h"
#include "board/board_host.h"
#include "board/level_progress.h"
#include "board/manager_controller.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace hexapop {

void ManagerController::CheckNoDown(BallScript* ball) {
    // One fill from `ball`, with its own fresh marks (the census runs all of them in one pass).
    marks_.Begin(Balls.numRow(), Balls.numColl());
    marks_.Set(ball->Row, ball->Coll);
    fills::ConnectedFrom(Balls, ball->Row, ball->Coll, ball->IsOddRow, StartRow, marks_,
                         TypeBallCount, _ballsNoDown);
}

void ManagerController::CheckBallNoDown() {
    _ballsNoDown.clear();
    // Every colour is counted afresh, the listed ones past the mode's count too (id 7 of the
    // seven-colour list, the bird's colours): a colour gone from the field is not offered again.
    // Outside Adventure the mode's own colours stay on offer.
    TypeBallCount.fill(0);
    if (PlayType != PlayTypes::Map)
        for (int i = 0; i < NumTypeBall && i < rules::kColourSlots; ++i) TypeBallCount[i] = 1;
    fills::CollectConnected(Balls, StartRow, marks_, TypeBallCount, _ballsNoDown);

    if (!_ballsNoDown.empty()) {
        auto recolour = [this](BallScript* b) {
            if (!b) return;
            bool counted = b->Id >= 0 && b->Id < rules::kColourSlots && TypeBallCount[b->Id] != 0;
            if (counted) return;
            b->Id = GetTypeBall();
            b->SetId(b->Id, 0, 0);
        };
        recolour(_firstBall.get());
        recolour(_secondBall.get());
        return;
    }
    if (PlayType != PlayTypes::Map) return;

    int stars = rules::StarsForTime(Host().PlaySeconds());
    StarsWon = stars;
    std::vector<int> levels = LevelProgress::Read();
    levels.resize(rules::kLevelCount, -1);
    const int level = SanitisedLevel();
    int& entry = levels[static_cast<std::size_t>(level - 1)];
    entry = std::max(entry, stars);
    if (level <= rules::kLevelCount - 1 && levels[static_cast<std::size_t>(level)] == -1)
        levels[static_cast<std::size_t>(level)] = 0;
    LevelProgress::Write(levels);
    _isPlaying = false;
    HP_INVOKE(ShowComplete, 1.0f);
}

void ManagerController::ShowComplete() {
    Host().OnLevelCleared();
}

void ManagerController::SetNewBall(int valueBall) {
    BallScript* b = Balls(1, 5);
    if (!b) return;
    b->SetId(valueBall, 1, 5);
    world().pool().Spawn(Effect, b->transform().position());
    if (std::find(lsNumBall.begin(), lsNumBall.end(), valueBall) == lsNumBall.end())
        lsNumBall.push_back(valueBall);
}

}  // namespace hexapop
