// Matching, clearing and scoring: what happens after a ball has been stored in the grid.
#include "board/ball_script.h"
#include "board/board_host.h"
#include "board/manager_controller.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite.h"

namespace hexapop {

// Adds to _ballsRemove, which CheckEat has emptied and started with the landed ball. The marks
// left here are replaced by the census later.
void ManagerController::Check(BallScript* ball) {
    fills::CollectSameColour(Balls, rules::Cell{ball->Row, ball->Coll}, StartRow, marks_,
                             _ballsRemove);
}

// Expects the ball to be in the grid already. The order matters: the group leaves the grid, the
// census marks what still hangs, and the unmarked balls are cut loose.
void ManagerController::CheckEat(BallScript* ball) {
    lsBonus.clear();
    _ballsRemove.clear();
    _ballsRemove.push_back(ball);
    Check(ball);
    // The landed ball counts, so two matching partners are enough. A miss ends the combo, the
    // running ball count and the bonus tier together.
    if (_ballsRemove.size() < 3) {
        indexCombo = 0;
        numBalleat = 0;
        indexBallBonus = 0;
        Host().OnShotMissed();
        return;
    }
    IsMoveDown = true;
    indexCombo = rules::NextCombo(indexCombo);
    PlayCombo();
    const int group = static_cast<int>(_ballsRemove.size());
    // Adds up over hits in a row: groups of 6, 7 and 8 make 21, which passes the limit of 20
    // below, though none does so alone.
    numBalleat += group;
    // Bonus and position are read before the ball goes back to the pool. Its cell is emptied
    // before the census, or popped balls would still hold up others.
    for (BallScript* b : _ballsRemove) {
        if (b->BonusIndex > 0) lsBonus.push_back(b->BonusIndex);
        if (Balls.Contains(b->Row, b->Coll) && Balls(b->Row, b->Coll) == b)
            Balls(b->Row, b->Coll) = nullptr;
        world().pool().Spawn(Effect, b->transform().position());
        world().pool().Despawn(&b->gameObject());
    }
    int points = rules::PointsForGroup(group);
    for (int bonus : lsBonus) {
        engine::GameObject* badge = bonus == 4 ? x4 : bonus == 3 ? x3 : bonus == 2 ? x2 : nullptr;
        if (badge) badge->SetActive(true);
    }
    if (numBalleat > 20) SetBonus(numBalleat);
    Host().OnGroupPopped();
    // The factors multiply each other: 30 points with Bonus2 at 2 and Bonus3 at 3 score 180.
    AddScore(points * Bonus2 * Bonus3 * Bonus4);

    // Refills marks_ for the sweep below, and in Adventure completes the level when no ball hangs
    // any more.
    CheckBallNoDown();
    // The census marked every ball still hanging from row 0; all others fall.
    int fallen = 0;
    for (int r = StartRow; r < NumRow; ++r)
        for (int c = 0; c < NumColl; ++c)
            if (BallScript* b = Balls(r, c); b && !marks_.Has(r, c)) {
                CutLoose(b);
                ++fallen;
            }
    // One point for each fallen ball, without the bonus factors.
    AddScore(fallen);

    // Looked at after the sweep, so a row emptied by falling balls counts as clear too.
    bool dangerRowEmpty = true;
    for (int c = 0; c < NumCollInit && c < NumColl; ++c)
        dangerRowEmpty = dangerRowEmpty && !Balls(14, c);
    if (dangerRowEmpty) {
        Host().OnDangerRowCleared();
        IsMoveDown = true;
    }
}

void ManagerController::PlayCombo() {
    Host().OnCombo(indexCombo);
}

// A ball is marked only when the tier rises above the last one; an equal or lower tier is just
// recorded. Tier 1 gives the next ball BonusIndex 2, which lights x2 when that ball pops.
void ManagerController::SetBonus(int numBall) {
    int tier = rules::BonusTier(numBall);
    if (tier == 0) return;
    if (tier <= indexBallBonus) {
        indexBallBonus = tier;
        return;
    }
    indexBallBonus = tier;
    BallScript* first = _firstBall.get();
    if (!first) return;
    first->BonusIndex = tier + 1;
    engine::GameObject* marker = world().pool().Spawn(Bonus, first->transform().position());
    if (!marker) return;
    if (auto* r = marker->GetComponentInChildren<engine::SpriteRenderer>();
        r && tier - 1 < static_cast<int>(BonusSprite.size()))
        r->sprite = BonusSprite[static_cast<std::size_t>(tier - 1)];
    first->AttachMarker(marker);
}

// Listeners are told even when the score is 0, as after a pop with no fallen balls.
void ManagerController::AddScore(int score) {
    int total = GetScore() + score;
    engine::PlayerPrefs::SetInt("Score", total);
    Host().OnScoreChanged(total);
}

int ManagerController::GetScore() const {
    return engine::PlayerPrefs::GetInt("Score", 0);
}

// The key changes with mode, colour count and level, so the answer is this game's best only once
// Start has set all three.
int ManagerController::GetBestScore() const {
    return engine::PlayerPrefs::GetInt(rules::BestScoreKey(PlayType, NumTypeBall, Level()), 0);
}

// Stores the value without comparing it, so the caller must already know that it beats the old
// best.
void ManagerController::AddBestScore(int best) {
    engine::PlayerPrefs::SetInt(rules::BestScoreKey(PlayType, NumTypeBall, Level()), best);
    // The top bar shows the new best at once, not from the next game on.
    Host().OnBestScoreChanged(best);
}

}  // namespace hexapop
