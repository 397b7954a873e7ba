/*
 * Draws the loaded ball's predicted shot as a row of dots, with a faint ghost ball where it would
 * land. Each Update either hides the guide or passes the board's forecast for the current aim to
 * Show. Dots are created on demand, kept in dots_ and reused; the first shownDots_ of them are the
 * active ones, a count that Show and Hide must keep right.
 */
#include "game/aim_guide.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/ball_script.h"
#include "board/manager_controller.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"

namespace hexapop {
namespace {

constexpr float kGhostAlpha = 0.4f;
constexpr float kClearOfLauncher = 0.42f;  // the path starts outside the launcher's ring

// Moves `o` only when it is not already there, so that a still path changes nothing.
void PlaceAt(engine::GameObject& o, engine::Vec3 p) {
    if (!(o.transform().position() == p)) o.transform().SetPosition(p);
}

void Activate(engine::GameObject& o, bool on) {
    if (o.activeSelf() != on) o.SetActive(on);
}

}  // namespace

bool AimGuide::Enabled() {
    return engine::PlayerPrefs::GetInt("AimGuide", 1) != 0;
}

void AimGuide::Awake() {
    engine::GameObject* ghost = world().CreateObject("AimGhost", &gameObject());
    auto* r = ghost->AddComponent<engine::SpriteRenderer>();
    r->sortingOrder = GhostOrder;
    r->color = {1, 1, 1, kGhostAlpha};
    // Starts hidden and without a sprite; Show supplies both sprite and position.
    ghost->SetActive(false);
    ghost_ = ghost;
}

void AimGuide::Update() {
    const ManagerController* board = ManagerController::Instance.get();
    const BallScript* ball = board ? board->_firstBall.get() : nullptr;
    if (!Enabled() || !board || !ball || !board->_isPlaying || board->IsMoving ||
        !board->DirectObj || engine::Time::timeScale() <= 0) {
        Hide();
        return;
    }
    engine::SpriteRef sprite;
    // An id outside BallImgs leaves the sprite empty; Show then hides the ghost but still draws
    // the dots.
    if (ball->Id >= 0 && ball->Id < static_cast<int>(board->BallImgs.size()))
        sprite = board->BallImgs[static_cast<std::size_t>(ball->Id)];
    // The ghost sits in a cell of the field: it steps a pixel with the field's balls, not on its
    // own a frame before or after them.
    if (engine::GameObject* ghost = ghost_.get())
        if (auto* r = ghost->GetComponent<engine::SpriteRenderer>();
            r && r->pixelAnchor.get() != board->FieldAnchor())
            r->pixelAnchor = board->FieldAnchor();
    Show(board->ForecastShot(board->_directAngle.z), sprite);
}

void AimGuide::Show(const ShotForecast& forecast, const engine::SpriteRef& ball) {
    // Kept for DumpState, which reports bounces and the landing cell from it.
    forecast_ = forecast;
    shown_ = true;
    // Dots at even steps along the path, from outside the launcher to just short of the touch.
    const auto& points = forecast.path.points;
    std::size_t used = 0;
    float along = kClearOfLauncher;  // distance of the next dot from the start of this segment
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        engine::Vec2 a = points[i], b = points[i + 1];
        float length = engine::Vec2::Distance(a, b);
        bool last = i + 2 == points.size();
        // Only the last segment stops early, by half a spacing, so that no dot sits on the touch
        // point.
        float stop = last ? length - Spacing * 0.5f : length;
        for (; along <= stop && used < MaxDots; along += Spacing) {
            engine::Vec2 p = a + (b - a) * (along / length);
            engine::GameObject* dot = DotObject(used++);
            PlaceAt(*dot, {p.x, p.y, 0});
            Activate(*dot, true);
        }
        // Carries the remainder over a bounce to keep the spacing even. With a Spacing of 0.3 and
        // a first segment of length 1, dots fall at 0.42 and 0.72, and the next segment starts at
        // 1.02 - 1 = 0.02. The remainder stays above 0 while dots are left, so a segment of zero
        // length never reaches the division.
        along -= length;
    }
    // Turns off what a longer path left behind: after 12 dots, a path of 9 deactivates indices 9
    // to 11.
    for (std::size_t i = used; i < shownDots_; ++i) Activate(*dots_[i].get(), false);
    shownDots_ = used;

    engine::GameObject* ghost = ghost_.get();
    if (!ghost) return;
    bool showGhost = forecast.landing.kept() && ball;
    if (showGhost) {
        auto* r = ghost->GetComponent<engine::SpriteRenderer>();
        if (r->sprite != ball) r->sprite = ball;
        PlaceAt(*ghost, forecast.landing.position);
    }
    Activate(*ghost, showGhost);
}

void AimGuide::Hide() {
    // Update calls this in every frame without a guide, so a hidden one returns at once.
    if (!shown_) return;
    shown_ = false;
    for (std::size_t i = 0; i < shownDots_; ++i) Activate(*dots_[i].get(), false);
    shownDots_ = 0;
    if (engine::GameObject* ghost = ghost_.get()) Activate(*ghost, false);
}

// Fills the pool up to `index` and returns that dot. Show asks for indices in order, so a call
// adds at most one.
engine::GameObject* AimGuide::DotObject(std::size_t index) {
    while (dots_.size() <= index) {
        engine::GameObject* dot = world().CreateObject("AimDot", &gameObject());
        auto* r = dot->AddComponent<engine::SpriteRenderer>();
        r->sprite = Dot;
        r->sortingOrder = DotOrder;
        if (Dot && Dot->worldSize().x > 0) {
            // Scales the sprite to DotSize across: a sprite 0.5 wide with a DotSize of 0.1 gets
            // 0.2. The width test above prevents a division by zero.
            float s = DotSize / Dot->worldSize().x;
            dot->transform().localScale = {s, s, 1};
        }
        dots_.emplace_back(dot);
    }
    return dots_[index].get();
}

void AimGuide::DumpState(nlohmann::json& out) const {
    out["enabled"] = Enabled();
    out["shown"] = shown_;
    // While hidden, forecast_ still holds the last shot shown, so nothing from it is written.
    if (!shown_) return;
    out["dots"] = shownDots_;
    // The path's first and last points are not bounces: 4 points mean 2. The floor of 0 covers a
    // path with fewer than two.
    out["bounces"] = std::max<int>(0, static_cast<int>(forecast_.path.points.size()) - 2);
    const Landing& l = forecast_.landing;
    if (l.kept())
        out["cell"] = {l.cell.row, l.cell.coll};
    else
        out["cell"] = nullptr;
}

}  // namespace hexapop
