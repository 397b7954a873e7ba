/*
 * Prepares a board in two stages and can report its state as JSON. Awake fixes the geometry:
 * column count, grid size, cell size, height of row 0, side walls. Start then resets the score,
 * picks the colours, builds a generated or stored field and loads the two launcher balls, so it
 * relies on the positions Awake worked out. Mode, level and score pass through the stored
 * preferences, which both stages read. A level that can't be read ends Start early, with play and
 * descent switched off.
 */
#include "board/manager_controller.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "board/ball_script.h"
#include "board/board_host.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite.h"

namespace hexapop {

engine::OneInstance<ManagerController> ManagerController::Instance;
int ManagerController::NumRow = rules::kNumRow;
int ManagerController::NumColl = 11;

// Must run before the grid is created and before InitPos.x is worked out, as both use NumColl. The
// height is held to at least 1 so that a window of no height can't divide by zero.
void ManagerController::SetupScreen() {
    float aspect = static_cast<float>(engine::Screen::width()) /
                   static_cast<float>(std::max(1, engine::Screen::height()));
    NumColl = NumCollInit = rules::ColumnsForAspect(aspect);
    if (NumColl == 13 && dinosaur) dinosaur->transform().Translate({0, 1, 0});
}

// Takes a ball from the pool with z forced to 0. The result can be null, so callers test it before
// use; storing the ball in the grid and setting its Id are left to them.
BallScript* ManagerController::GetBall(engine::Vec3 pos) {
    engine::GameObject* o = world().pool().Spawn(BallPrefab, {pos.x, pos.y, 0}, {});
    BallScript* ball = o ? o->GetComponent<BallScript>() : nullptr;
    if (!ball) engine::Log::Error("The ball template gave no ball");
    return ball;
}

void ManagerController::Awake() {
    SetupScreen();
    Balls.Create(NumRow, NumColl);
    // Two boards in one scene would fight over every ball: a scene wiring error.
    Instance.Claim(this, "ManagerController");
    Bonus2 = Bonus3 = Bonus4 = 1;
    _isPlaying = true;
    GetPlayType();
    // The ball template shows the colour sprites at scale 1.
    engine::Vec2 size{0.45f, 0.45f};
    // Without a first sprite the 0.45 square stands in, so the cell sizes are still worked out
    // from a real extent.
    if (!BallImgs.empty() && BallImgs[0]) size = BallImgs[0]->worldSize();
    BallWidth = rules::BallWidthFor(size);
    BallHeight = rules::BallHeightFor(size);
    IsMoveDown = true;
    InitPos.x = rules::InitPosX(BallWidth, NumColl);

    auto* topBox = Top ? Top->GetComponent<engine::BoxCollider2D>() : nullptr;
    auto* topSprite = Top ? Top->GetComponent<engine::SpriteRenderer>() : nullptr;
    float topY = Top ? Top->transform().position().y : 0.0f;
    // Row 0 is a hidden supply row here: with the top at 4 and a ball height of 0.4 it starts at
    // 4.4, and play begins at row 1. In the other branch row 0 is playable and starts at the top
    // sprite's lower edge: a sprite 0.5 high at 4 gives 3.75.
    if (PlayType == PlayTypes::Free || PlayType == PlayTypes::Time) {
        StartRow = 1;
        InitPos.y = topY + BallHeight;
        if (topBox) topBox->SetEnabled(false);
    } else {
        StartRow = 0;
        InitPos.y = topY - (topSprite ? topSprite->boundsSize().y : 0.0f) * 0.5f;
        if (topBox) topBox->SetEnabled(true);
    }
    // Index s holds the offset of side s. The landing code looks offsets up by side number, so the
    // order must stay that of rules::Side.
    Directs.clear();
    for (int s = 0; s < 6; ++s)
        Directs.push_back(rules::SideOffset(static_cast<rules::Side>(s), BallWidth, BallHeight));
    // Units per second, since FallDown multiplies by the frame time.
    SpeedFallingDown = engine::PlayerPrefs::GetInt("TypePlay", 2) == 2 ? engine::Vec2{0, -0.15f}
                                                                       : engine::Vec2{0, -0.1f};
    // GetTypeBall draws before the first census has counted anything. With all counts at zero it
    // would turn to scanning a field that has no balls yet.
    for (int i = 0; i < NumTypeBall && i < rules::kColourSlots; ++i) TypeBallCount[i] = 1;
    PlaceWalls();
    _ballsRemove.reserve(static_cast<std::size_t>(NumRow * NumColl));
    _ballsNoDown.reserve(static_cast<std::size_t>(NumRow * NumColl) * 2);
}

void ManagerController::PlaceWalls() {
    // The flying ball's centre stays between the centre of column 0 of an unshifted row and the
    // centre of the last column of a shifted one (a little inside both, for the physics' slop),
    // so that any ball it touches has a free side inside the columns pointing back at it.
    const float margin = 0.02f;
    // With InitPos.x -2, cell width 0.4, 11 columns and radius 0.2, the inner faces lie at -2.18
    // and 2.38. The ball's centre then stops at -1.98 and 2.18, just inside the outermost centres
    // -2 and 2.2.
    float left = InitPos.x + margin - BallRadius;
    float right =
        InitPos.x + BallWidth * (static_cast<float>(NumColl) - 0.5f) - margin + BallRadius;
    auto place = [](engine::GameObject* wall, float innerX, float side) {
        if (!wall) return;
        auto* box = wall->GetComponent<engine::BoxCollider2D>();
        // Moves the wall outward by half its collider's width, so that its inner face and not its
        // middle lies at innerX.
        float half = box ? box->size().x * 0.5f : 0.0f;
        engine::Vec3 p = wall->transform().position();
        wall->transform().SetPosition({innerX + side * half, p.y, p.z});
    };
    place(LeftWall, left, -1);
    place(RightWall, right, 1);
}

void ManagerController::Start() {
    engine::Time::SetTimeScale(1);
    indexCombo = 0;
    // The running score lives in the preferences, so the last game's total must be cleared before
    // GetScore is reported below.
    engine::PlayerPrefs::SetInt("Score", 0);
    Host().OnBestScoreChanged(GetBestScore());
    Host().OnScoreChanged(GetScore());
    GetPlayType();
    switch (PlayType) {
        case PlayTypes::Time:
            NumTypeBall = SanitisedNumTypeBall(engine::PlayerPrefs::GetInt("NumTypeBall", 3));
            // Level 0 is stored because the best-score key includes the level; otherwise the last
            // Adventure level would still be part of it. The colour list must be filled before
            // InitFreeMap, which draws from it.
            Level(0);
            GetAllValueBall(NumTypeBall);
            InitFreeMap();
            break;
        case PlayTypes::Map: {
            NumTypeBall = SanitisedNumTypeBall(engine::PlayerPrefs::GetInt("NumTypeBall", 3));
            GetAllValueBall(NumTypeBall);
            int level = SanitisedLevel();
            if (!Read(level)) {
                // No field to play: stop here, with no launcher balls, and let the scene offer
                // the way back. Nothing reaches the star list.
                _isPlaying = false;
                IsMoveDown = false;
                Host().OnLevelLoadFailed(level);
                return;
            }
            break;
        }
        case PlayTypes::Free:
            // The stored colour count is ignored in this mode.
            NumTypeBall = 3;
            Level(0);
            GetAllValueBall(3);
            InitFreeMap();
            break;
    }
    // Now that the mode's colour count and level are set, the bar shows this game's best.
    Host().OnBestScoreChanged(GetBestScore());
    engine::Vec3 launcher = DirectObj ? DirectObj->transform().position() : engine::Vec3{};
    // Without a waiting place the second ball starts on the launcher, and without a launcher both
    // start at the origin.
    engine::Vec3 waiting = SecondBallPos ? SecondBallPos->transform().position() : launcher;
    _firstBall = GetBall(launcher);
    // Row 0, column 0 is a placeholder: launcher balls are not stored in Balls, so that cell may
    // hold another ball.
    if (_firstBall) _firstBall->SetId(GetTypeBall(), 0, 0);
    _secondBall = GetBall(waiting);
    if (_secondBall) _secondBall->SetId(GetTypeBall(), 0, 0);
}

void ManagerController::OnDestroy() {
    Instance.Release(this);
}

// Reads state without changing it. An empty cell is written as -1, so a row holding colour 2, a
// gap and colour 0 becomes 2, -1, 0.
void ManagerController::DumpState(nlohmann::json& out) const {
    auto ballInfo = [](const engine::Ref<BallScript>& b) -> nlohmann::json {
        if (!b) return nullptr;
        return {{"Id", b->Id}, {"BonusIndex", b->BonusIndex}};
    };
    out["PlayType"] = static_cast<int>(PlayType);
    out["NumColl"] = NumColl;
    out["NumTypeBall"] = NumTypeBall;
    out["StartRow"] = StartRow;
    out["IsMoving"] = IsMoving;
    out["IsMoveDown"] = IsMoveDown;
    out["canShoot"] = canShoot;
    out["_isPlaying"] = _isPlaying;
    out["IsOddRow"] = IsOddRow;
    out["indexCombo"] = indexCombo;
    out["numBalleat"] = numBalleat;
    out["indexBallBonus"] = indexBallBonus;
    out["Bonus2"] = Bonus2;
    out["Bonus3"] = Bonus3;
    out["Bonus4"] = Bonus4;
    out["_rowDown"] = _rowDown;
    out["lsNumBall"] = lsNumBall;
    out["TypeBallCount"] = TypeBallCount;
    out["firstBall"] = ballInfo(_firstBall);
    out["secondBall"] = ballInfo(_secondBall);
    out["flying"] = static_cast<bool>(FlyingBall);
    out["BallWidth"] = BallWidth;
    out["BallHeight"] = BallHeight;
    nlohmann::json launcher = nullptr;
    if (DirectObj) {
        engine::Vec3 p = DirectObj->transform().position();
        launcher = {{"x", p.x}, {"y", p.y}, {"rotation", DirectObj->transform().eulerAngles().z}};
    }
    out["launcher"] = launcher;
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::json odd = nlohmann::json::array();
    for (int r = 0; r < Balls.numRow(); ++r) {
        nlohmann::json row = nlohmann::json::array();
        nlohmann::json first = nullptr;
        for (int c = 0; c < Balls.numColl(); ++c) {
            BallScript* b = Balls(r, c);
            row.push_back(b ? b->Id : -1);
            // The first ball found speaks for its row's shift; an empty row stays null.
            if (b && first.is_null()) first = b->IsOddRow;
        }
        rows.push_back(std::move(row));
        odd.push_back(std::move(first));
    }
    out["Balls"] = std::move(rows);
    out["BallsOdd"] = std::move(odd);
}

}  // namespace hexapop

namespace hexapop {

// With InitPos.y 4.4 and Follow sunk to a local y of -0.3, a ball snapped to row 0 goes to 4.1.
float ManagerController::TopRowY() const {
    // Outside Adventure row 0 hangs hidden above the top edge and sinks with the field until
    // the next row arrives; `Follow` measures how far.
    if ((PlayType == PlayTypes::Free || PlayType == PlayTypes::Time) && Follow)
        return InitPos.y + Follow->transform().localPosition.y;
    return InitPos.y;
}

}  // namespace hexapop
