/*
 * Plays the game by feeding pointer and key events, one small step per frame. Update settles the
 * outcome first, then lets AfterShot follow a ball in flight, and only then lets Act move on
 * through the steps: Wait, perhaps SwapUp, Press, Drag, Release, Flight. Choose runs once per
 * shot, while in Wait, and its plan is carried through the steps that follow. Act never leaves
 * Flight by itself; AfterShot returns the bot to Wait once the shot has landed, failed to fire or
 * timed out.
 */
#include "game/player_bot.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "board/ball_script.h"
#include "board/board_invariants.h"
#include "game/board_link.h"
#include "game/game_board.h"
#include "game/line_game_over.h"
#include "game/shot_judge.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"

namespace hexapop {
namespace {

constexpr float kMaxAngle = 75.0f;  // steeper aims would need the pointer off the screen
constexpr float kAngleStep = 0.25f;
constexpr int kDragFrames = 8;           // press, then drag to the aim over this many frames
constexpr float kFlightTimeout = 10.0f;  // a shot still flying after this is lost
constexpr std::uint64_t kBotStream = 0xB07;

// Where a person puts the pointer to aim at `degrees`: along the aim, inside the field.
engine::Vec2 AimPoint(const ManagerController& board, float degrees) {
    // The reach times the sine is held to 2.2, so flat aims get a shorter arm: 30 degrees keeps
    // the full 3.5, while 75 degrees gives 2.2 / 0.966, about 2.28. A nearly straight aim skips
    // the division, whose divisor would be close to zero.
    engine::Vec2 from = board.DirectObj->transform().position().xy();
    float s = std::abs(std::sin(degrees * 0.017453292f));
    float reach = s > 1e-3f ? std::min(3.5f, 2.2f / s) : 3.5f;
    return from + AimDirection(degrees) * reach;
}

bool GridEmpty(const ManagerController& board) {
    for (int r = 0; r < board.Balls.numRow(); ++r)
        for (int c = 0; c < board.Balls.numColl(); ++c)
            if (board.Balls(r, c)) return false;
    return true;
}

bool Shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

}  // namespace

// One object for the whole process, made on the first call. A bot copies it in Awake, and later
// changes reach that bot only through Play, which takes the pace and noise again but not the seed.
BotSettings& PlayerBot::Settings() {
    static BotSettings settings;
    return settings;
}

void PlayerBot::Awake() {
    settings_ = Settings();
    random_.Seed(settings_.seed, kBotStream);
}

void PlayerBot::Start() {
    startTime_ = engine::Time::time();
    nextShotAt_ = startTime_ + settings_.pace;
    if (settings_.autoplay) Play(-1);
}

// Zero shots, or a game already decided, leaves the bot idle. A negative count is never counted
// down in AfterShot, so it lasts until the outcome changes.
void PlayerBot::Play(int shots) {
    settings_.pace = Settings().pace;
    settings_.noise = Settings().noise;
    shotsLeft_ = shots;
    playing_ = outcome_ == "playing" && shots != 0;
}

void PlayerBot::Stop() {
    playing_ = false;
    if (step_ == Step::Drag || step_ == Step::Release) {
        // Let go of the pointer where it is, as a person would.
        engine::Input::FeedPointerUp(engine::Input::mousePosition());
    }
    // A ball in the air keeps its step, so Update still hands it to AfterShot and its landing is
    // checked although the bot has stopped.
    if (step_ != Step::Flight) step_ = Step::Wait;
}

void PlayerBot::Update() {
    ManagerController* board = Board();
    if (!board || !board->DirectObj) return;
    UpdateOutcome(*board);
    // Runs before the test of `playing_` so that the last shot is still followed to its end, and
    // after UpdateOutcome because the invariants are checked only while the outcome is "playing".
    if (step_ == Step::Flight) AfterShot(*board);
    if (!playing_) return;
    if (outcome_ != "playing") {
        Stop();
        return;
    }
    if (engine::Time::timeScale() == 0) return;  // a panel is up
    Act(*board);
}

// The first result is final: later calls return at once, and `endTime_` keeps the moment it was
// found.
void PlayerBot::UpdateOutcome(ManagerController& board) {
    if (outcome_ != "playing") return;
    // A win must be tested before a loss, since both can have `_isPlaying` false; the empty grid
    // tells them apart, and only in Map play.
    bool won = board.PlayType == PlayTypes::Map && !board._isPlaying && GridEmpty(board);
    GameBoard* panels = GameBoard::Instance.get();
    // Lost once the field collapses (the game-over panel follows a moment later).
    bool lost =
        !won && ((panels && (panels->IsInvoking("GameOver2") || Shown(panels->gameoverPanel))) ||
                 !board._isPlaying);
    if (!won && !lost) return;
    outcome_ = won ? "won" : "lost";
    endTime_ = engine::Time::time();
}

// Aiming may begin 8 / 60, about 0.13 seconds, before the shot is due, so at 60 frames a second
// the release falls close to `nextShotAt_`.
bool PlayerBot::ReadyToAim(const ManagerController& board) const {
    return board._isPlaying && !board.IsMoving && board.canShoot && board._firstBall &&
           !GridEmpty(board) && engine::Time::time() >= nextShotAt_ - kDragFrames / 60.0;
}

void PlayerBot::Act(ManagerController& board) {
    switch (step_) {
        case Step::Wait:
            if (!ReadyToAim(board)) return;
            plan_ = Choose(board);
            if (plan_.swap) {
                // The key goes down in this frame and up in the next, and the pointer is pressed a
                // frame after that, so the swap comes before the aim.
                engine::Input::FeedKeyDown("space");
                ++swaps_;
                step_ = Step::SwapUp;
                return;
            }
            step_ = Step::Press;
            [[fallthrough]];
        case Step::Press:
            // The drag starts from the board's present angle and closes in evenly: from 0 to a
            // planned 40 degrees it feeds 5, 10, 15 and so on, reaching 40 on the eighth frame.
            // The release waits for the frame after.
            dragFrom_ = board._directAngle.z;
            dragFrame_ = 0;
            FeedAim(board, dragFrom_, true);
            step_ = Step::Drag;
            return;
        case Step::SwapUp:
            engine::Input::FeedKeyUp("space");
            step_ = Step::Press;
            return;
        case Step::Drag: {
            ++dragFrame_;
            float t = static_cast<float>(dragFrame_) / kDragFrames;
            FeedAim(board, dragFrom_ + (plan_.angle - dragFrom_) * t, false);
            if (dragFrame_ >= kDragFrames) step_ = Step::Release;
            return;
        }
        case Step::Release:
            // Must be noted before the pointer goes up, because AfterShot knows that the shot
            // fired by `_firstBall` no longer being this ball. The address is only compared, never
            // followed.
            launcherBall_ = board._firstBall.get();
            engine::Input::FeedPointerUp(engine::Input::mousePosition());
            releasedAt_ = engine::Time::time();
            // The pace counts from release to release, so after a long flight the next shot may be
            // due as soon as the board is ready.
            nextShotAt_ = releasedAt_ + settings_.pace;
            fired_ = false;
            restingFrames_ = 0;
            ++shots_;
            step_ = Step::Flight;
            return;
        case Step::Flight:
            return;
    }
}

// Works in two phases: first it waits for the launcher's ball to change, then for three resting
// frames in a row, any moving frame starting the count again. A release that does not fire goes
// back to Wait without using up one of `shotsLeft_`.
void PlayerBot::AfterShot(ManagerController& board) {
    const double now = engine::Time::time();
    if (!fired_) {
        fired_ = board._firstBall.get() != launcherBall_;
        if (!fired_ && now - releasedAt_ > 0.25) step_ = Step::Wait;  // the release did not fire
        return;
    }
    // At rest once the landing's snap into its cell (a short tween) has played out as well.
    restingFrames_ = !board.IsMoving && board.canShoot ? restingFrames_ + 1 : 0;
    bool resting = restingFrames_ >= 3;
    if (!resting && now - releasedAt_ < kFlightTimeout) return;
    step_ = Step::Wait;
    if (!resting) {
        violations_.push_back("shot " + std::to_string(shots_) + " never came to rest");
        engine::Log::Error("bot: " + violations_.back());
    } else if (outcome_ == "playing" && board._isPlaying && !GridEmpty(board)) {
        ++checks_;
        // Each fault is logged before its text is moved into the list, as the move may leave `v`
        // empty.
        for (std::string& v : CheckBoardInvariants(board)) {
            engine::Log::Error("bot: after shot " + std::to_string(shots_) + ": " + v);
            violations_.push_back("after shot " + std::to_string(shots_) + ": " + std::move(v));
        }
    }
    // A shot that timed out counts as well. The first test keeps an endless game's negative count
    // untouched.
    if (shotsLeft_ > 0 && --shotsLeft_ == 0) playing_ = false;
}

void PlayerBot::FeedAim(const ManagerController& board, float degrees, bool press) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera nothing is fed this frame, yet Act still moves to its next step.
    if (!cam) return;
    engine::Vec2 screen = cam->WorldToScreenPoint(engine::Vec3(AimPoint(board, degrees)));
    engine::Input::FeedPointerMove(screen);
    if (press) engine::Input::FeedPointerDown(screen);
}

PlayerBot::Plan PlayerBot::Choose(ManagerController& board) {
    std::optional<float> lineY;
    if (LineGameOver* line = LineGameOver::ins.get()) lineY = line->transform().position().y;
    ShotJudge judge(board, lineY);
    // 150 degrees in quarter steps gives 601 angles with both ends included; index 300 is straight
    // ahead. Rounding keeps a float quotient just under 600 from losing an angle.
    const int n = static_cast<int>(std::lround(2 * kMaxAngle / kAngleStep)) + 1;
    std::vector<Landing> landings;
    landings.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        landings.push_back(
            board.ForecastShot(-kMaxAngle + static_cast<float>(i) * kAngleStep).landing);

    // A careful player aims where a slip of the hand still gives a good shot: each angle is
    // judged by the shots around it, weighted by how likely the aiming error lands there.
    const float sigma = std::max(settings_.noise, 0.25f);
    // With a noise of 1.5 degrees the window is 12 steps to each side, 25 weights falling from 1
    // at the centre to about 0.14 at the edges. The floor of 0.25 on sigma keeps the division
    // valid when the noise is zero.
    const int reach = static_cast<int>(std::ceil(2 * sigma / kAngleStep));
    std::vector<float> weights;
    for (int k = -reach; k <= reach; ++k) {
        float d = static_cast<float>(k) * kAngleStep / sigma;
        weights.push_back(std::exp(-0.5f * d * d));
    }
    Plan best;
    best.value = -1e9f;
    const BallScript* balls[2] = {board._firstBall.get(), board._secondBall.get()};
    for (int which = 0; which < 2; ++which) {
        // The landings serve both balls, so a waiting ball of the same colour could not score
        // better. ReadyToAim has already required `_firstBall`, which makes the comparison
        // possible.
        if (!balls[which] || (which == 1 && balls[1]->Id == balls[0]->Id)) continue;
        std::vector<float> values(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            values[static_cast<std::size_t>(i)] =
                judge.Value(landings[static_cast<std::size_t>(i)], balls[which]->Id);
        for (int i = 0; i < n; ++i) {
            float sum = 0, total = 0;
            for (int k = -reach; k <= reach; ++k) {
                // Beyond the ends of the fan the outermost value is repeated, so every angle is
                // averaged over the full set of weights.
                int j = std::clamp(i + k, 0, n - 1);
                float w = weights[static_cast<std::size_t>(k + reach)];
                sum += w * values[static_cast<std::size_t>(j)];
                total += w;
            }
            // The swap costs a moment: keep the ball in the launcher on a tie.
            float value = sum / total - (which == 1 ? 0.25f : 0.0f);
            // Strictly greater, so among equal values the lowest angle wins, and the launcher's
            // ball before the waiting one.
            if (value > best.value) {
                best.value = value;
                best.angle = -kMaxAngle + static_cast<float>(i) * kAngleStep;
                best.swap = which == 1;
            }
        }
    }
    // The slip is added only after the choice is made, and the clamp keeps the result inside the
    // fan.
    best.angle = std::clamp(best.angle + settings_.noise * Gaussian(), -kMaxAngle, kMaxAngle);
    return best;
}

// Adding 1 keeps `u1` above zero, where the logarithm would be infinite. Its smallest value, 1 /
// 4294967296, limits a draw to about 6.66 either way, or some 10 degrees at a noise of 1.5.
float PlayerBot::Gaussian() {
    // Box-Muller on the bot's own generator: the same numbers with every standard library.
    double u1 = (static_cast<double>(random_.Next()) + 1.0) / 4294967296.0;
    double u2 = static_cast<double>(random_.Next()) / 4294967296.0;
    return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2));
}

void PlayerBot::DumpState(nlohmann::json& out) const {
    out["playing"] = playing_;
    out["outcome"] = outcome_;
    out["shots"] = shots_;
    out["swaps"] = swaps_;
    out["checks"] = checks_;
    // `endTime_` stays negative until the outcome is settled; from then on the figure stands
    // still.
    out["seconds"] = (endTime_ >= 0 ? endTime_ : engine::Time::time()) - startTime_;
    out["pace"] = settings_.pace;
    out["noise"] = settings_.noise;
    out["seed"] = settings_.seed;
    out["violations"] = violations_;
}

}  // namespace hexapop
