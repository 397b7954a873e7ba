#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/ball_grid.h"
#include "board/board_fills.h"
#include "board/board_host.h"
#include "board/board_rules.h"
#include "board/landing.h"
#include "board/play_types.h"
#include "board/shot_path.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"
#include "platform/core/pool.h"
#include "platform/render/sprite.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace hexapop {

class BallScript;

// The board: one per game scene. Owns the ball grid, the two launcher balls and every rule of
// play: the starting field, aiming and firing, matching, scoring, falling clusters, the colour
// census, level completion, the descent and new rows. Other components reach it through
// `Instance`; it reaches the game scene only through `host`.
class ManagerController : public engine::Component {
public:
    static engine::OneInstance<ManagerController> Instance;
    static int NumRow;
    static int NumColl;

    // The game scene around the board, told the board's events; none: nobody is told.
    BoardHost* host = nullptr;
    BoardHost& Host() const { return host ? *host : BoardHost::Nobody(); }
    int NumRowInit = 4;
    int NumCollInit = 11;
    int NumTypeBall = 3;
    PlayTypes PlayType = PlayTypes::Free;
    std::vector<engine::SpriteRef> BallImgs;
    bool IsMoving = false;
    engine::GameObject* DirectObj = nullptr;
    engine::Prefab BallPrefab;
    engine::GameObject* SecondBallPos = nullptr;
    engine::Ref<BallScript> FlyingBall;
    std::vector<engine::Vec2> Directs;
    engine::Vec2 SpeedFallingDown;
    engine::GameObject* Top = nullptr;
    engine::GameObject* Follow = nullptr;
    engine::Prefab Effect;
    engine::Prefab Bonus;
    BallGrid Balls;
    engine::GameObject* x2 = nullptr;
    engine::GameObject* x3 = nullptr;
    engine::GameObject* x4 = nullptr;
    int Bonus2 = 1;
    int Bonus3 = 1;
    int Bonus4 = 1;
    engine::Vec2 _mousePos;
    engine::Vec3 _directAngle;
    bool IsMoveDown = false;
    engine::Ref<BallScript> _firstBall;
    engine::Ref<BallScript> _secondBall;
    engine::Vec2 _moveDirect;
    float BallWidth = 0;
    float BallHeight = 0;
    engine::Vec2 InitPos;
    bool IsOddRow = false;
    int StartRow = 0;
    bool _isPlaying = false;
    // Adventure: the stars the last clear of this level earned (0 before a clear).
    int StarsWon = 0;
    std::vector<engine::SpriteRef> BonusSprite;
    std::vector<int> lsBonus;
    std::array<int, rules::kColourSlots> TypeBallCount{};
    std::vector<int> lsNumBall;
    int numBalleat = 0;
    int indexBallBonus = 0;
    int indexCombo = 0;
    engine::GameObject* dinosaur = nullptr;
    int _rowDown = 0;
    std::vector<BallScript*> _ballsRemove;
    std::vector<BallScript*> _ballsNoDown;
    bool canShoot = true;
    // The side walls that keep the flying ball in the field; the board places them when it is
    // created so that the ball's centre never passes the outermost cell centres.
    engine::GameObject* LeftWall = nullptr;
    engine::GameObject* RightWall = nullptr;
    // The collider radius of a ball (the ball template's), which the walls are placed for.
    float BallRadius = 0.2f;

    // --- grid and balls
    void SetupScreen();
    BallScript* GetBall(engine::Vec3 pos);
    BallScript* GetBall(engine::Vec2 pos) { return GetBall(engine::Vec3(pos)); }

    // --- setup and level maps
    void GetPlayType();
    void GetAllValueBall(int numTypeBall);
    int GetTypeBall();
    void InitFreeMap();
    // Builds the Adventure field from level file `mapId`; false (nothing placed) when the file
    // is missing or malformed.
    bool Read(int mapId);
    int Level() const;
    void Level(int level);

    // A test switch: while held, the field does not descend, whatever pops or the danger line
    // ask for (`IsMoveDown` stays false). A new board starts released.
    void HoldDescent(bool held);
    bool descentHeld() const { return descentHeld_; }

    // --- aiming and shooting
    void SwapsBall();
    // The flight of a shot fired now at launcher angle `degrees` (0 up, positive left), against
    // the balls resting in the grid, the side walls and (in Adventure) the top edge.
    ShotPath PredictShot(float degrees) const;
    // The same shot's path and the cell it would take: what the landing rules make of its first
    // touch. The aim guide shows it; a bot can choose by it.
    ShotForecast ForecastShot(float degrees) const;

    // --- matching, clearing and scoring
    void CheckEat(BallScript* ball);
    void Check(BallScript* ball);
    void PlayCombo();
    void SetBonus(int numBall);
    void AddScore(int score);
    int GetScore() const;
    int GetBestScore() const;
    void AddBestScore(int best);

    // --- floating clusters and level completion
    void CheckBallNoDown();
    void CheckNoDown(BallScript* ball);
    void ShowComplete();
    void SetNewBall(int valueBall);

    // --- descent and new rows
    // The object the field's balls are drawn at whole pixels from as the field descends, so that
    // they step a pixel together; what sits in a cell of the field (the aim's ghost) uses it too.
    engine::GameObject* FieldAnchor() const;
    void FallDown();
    void ReSpawnBall();
    void AniGameOver();

    // --- landing helpers (used by BallScript)
    // The height a ball snapped to row 0 goes to: the top edge's lower side in Adventure, the
    // hidden row 0's current height otherwise.
    float TopRowY() const;
    // Where a ball arriving at `arrived` beside the grid ball `touched` goes.
    Landing LandingBeside(const BallScript& touched, engine::Vec2 arrived) const;
    // Where a ball that reached the top edge at `arrived` goes: row 0 under it, or beside the
    // ball already there.
    Landing LandingAtTop(engine::Vec2 arrived) const;
    // Cuts a grid ball loose: named "Down", falls with a random push, destroyed a second later.
    void CutLoose(BallScript* ball);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* DumpSection() const override { return "board"; }
    void DumpState(nlohmann::json& out) const override;

    // Keys turn the launcher this fast while held, up to this far either side of straight up.
    static constexpr float kKeyTurnDegreesPerSecond = 90.0f;
    static constexpr float kKeyAimLimitDegrees = 80.0f;

private:
    void Fire();
    void Aim();
    // Left/Right (A/D) turn the launcher; true when Up or Enter asks for a shot.
    bool KeyAim();
    void SetAim(float degrees);
    int SanitisedNumTypeBall(int stored) const;
    int SanitisedLevel() const;
    void PlaceWalls();
    void ColoursOnField(std::vector<int>& out) const;
    // The resting balls a shot can touch, in grid order, and (if asked) the balls themselves.
    void ShotObstacles(std::vector<ShotObstacle>& out, std::vector<BallScript*>* balls) const;
    // A shot at `degrees` traced against these obstacles (what PredictShot does with the grid's).
    ShotPath TraceAgainst(float degrees, const std::vector<ShotObstacle>& obstacles) const;

    FillMarks marks_;
    bool descentHeld_ = false;
    std::vector<int> fieldColours_;
};

}  // namespace hexapop
