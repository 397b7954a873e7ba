// The board's per-frame step and the player's control of the launcher.
#include <algorithm>
#include <cmath>

#include "board/ball_script.h"
#include "board/manager_controller.h"
#include "board/tranform_extention.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_system.h"

namespace hexapop {
namespace {

// Inner face of a side wall (`side` -1 for the left wall, 1 for the right one).
float WallFace(const engine::GameObject* wall, float side, float fallback) {
    // A missing wall leaves the caller's fallback in force. TraceAgainst passes -1e6 and 1e6, far
    // beyond a path's length limit, so such a side never bounces the shot.
    if (!wall) return fallback;
    auto* box = wall->GetComponent<engine::BoxCollider2D>();
    float half = box ? box->size().x * wall->transform().lossyScale().x * 0.5f : 0.0f;
    // Steps from the wall's centre towards the field: a left wall at x -3 with a half width of 0.5
    // gives -3 + 0.5 = -2.5.
    return wall->transform().position().x - side * half;
}

}  // namespace

// The field descends before the aim is read, and the swap key comes last. When a shot and a swap
// fall in one frame, Fire has already moved the queue on, so the swap exchanges the two balls
// behind the shot.
void ManagerController::Update() {
    if (!_isPlaying) return;
    if (PlayType != PlayTypes::Free && PlayType != PlayTypes::Time && Top) {
        auto* sprite = Top->GetComponent<engine::SpriteRenderer>();
        InitPos.y = Top->transform().position().y - (sprite ? sprite->boundsSize().y : 0.0f) * 0.5f;
    }
    if (descentHeld_) IsMoveDown = false;  // a pop or the danger line asked for it again
    if (IsMoveDown) FallDown();
    if (!IsMoving) {
        // A panel stops play with the time scale at 0; the UI over it stops the pointer, and this
        // stops the fire keys.
        bool keyShot = KeyAim() && engine::Time::timeScale() > 0;
        if (!engine::EventSystem::IsPointerOverGameObject()) {
            Aim();
            // Aim can return early in the release frame, so this tests the last position it
            // stored. Releasing less than half a unit above the launcher does not shoot.
            if (engine::Input::GetMouseButtonUp(0) && canShoot && DirectObj &&
                _mousePos.y > DirectObj->transform().position().y + 0.5f)
                keyShot = true;
        }
        if (keyShot && canShoot) Fire();
    }
    if (engine::Input::GetKeyDown("space")) SwapsBall();
}

// Turns the launcher while a turn key is down and returns true only in the frame a fire key goes
// down. Opposite keys held together cancel out.
bool ManagerController::KeyAim() {
    using engine::Input;
    float turn = 0;
    if (Input::GetKey("left") || Input::GetKey("a")) turn += 1;  // positive turns left
    if (Input::GetKey("right") || Input::GetKey("d")) turn -= 1;
    if (turn != 0 && DirectObj) {
        // Scaling by the frame time keeps the turning speed independent of the frame rate.
        float angle = _directAngle.z + turn * kKeyTurnDegreesPerSecond * engine::Time::deltaTime();
        SetAim(std::clamp(angle, -kKeyAimLimitDegrees, kKeyAimLimitDegrees));
    }
    // Alt+Enter belongs to the window (fullscreen).
    return Input::GetKeyDown("up") || (Input::GetKeyDown("return") && !Input::GetKey("alt"));
}

// Fire reads _directAngle.z while the player sees the rotation, so both are set together here. The
// caller must have checked DirectObj.
void ManagerController::SetAim(float degrees) {
    _directAngle.z = degrees;
    DirectObj->transform().SetEulerAngles({_directAngle.x, _directAngle.y, degrees});
}

void ManagerController::Aim() {
    // A held pointer aims; on the desktop a mouse hovering over the field aims too.
    bool hover = !engine::Input::GetMouseButton(0) && engine::Input::PointerMoved();
    if ((!engine::Input::GetMouseButton(0) && !hover) || !DirectObj) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    _mousePos = {p.x, p.y};
    // CallAngle counts from the right and the launcher from straight up, hence the 90: a pointer
    // directly above gives 90 - 90 = 0, one diagonally up to the left 135 - 90 = 45. The height
    // test keeps the result between -90 and 90.
    if (_mousePos.y > DirectObj->transform().position().y + 0.5f) {
        SetAim(TranformExtention::CallAngle(DirectObj->transform(), _mousePos) - 90.0f);
    }
}

void ManagerController::Fire() {
    BallScript* ball = _firstBall.get();
    if (!ball) return;
    FlyingBall = ball;
    IsMoving = true;
    // Aim 0 becomes 90 degrees, a velocity of about (0, 20). The speed 20 equals the default in
    // ShotSetup, which TraceAgainst leaves unchanged, so change both together or predicted flight
    // times drift.
    float a = (_directAngle.z + 90.0f) * 0.017453292f;
    _moveDirect = {std::cos(a) * 20.0f, std::sin(a) * 20.0f};
    ball->body()->SetBullet(true);
    ball->body()->SetKinematic(false);
    ball->body()->SetVelocity(_moveDirect);
    ball->circle()->SetEnabled(true);

    // The waiting ball must move up before GetBall refills _secondBall below, or the reference to
    // it would be lost.
    _firstBall = _secondBall;
    if (BallScript* next = _firstBall.get()) {
        // The callback runs after the half-second move, so it checks this reference before
        // touching the board.
        engine::Ref<ManagerController> self(this);
        world()
            .tweens()
            .Move(&next->gameObject(), DirectObj->transform().position(), 0.5f)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([self] {
                if (self) self->canShoot = true;
            });
    }
    // Blocks further shots until the callback above reports the next ball in the launcher.
    canShoot = false;
    engine::Vec3 waiting =
        SecondBallPos ? SecondBallPos->transform().position() : DirectObj->transform().position();
    _secondBall = GetBall(waiting);
    if (_secondBall) _secondBall->SetId(GetTypeBall(), 0, 0);
}

// While held, Update clears IsMoveDown before FallDown can run, whoever set it. Releasing requests
// a descent at once and does not restore the earlier value.
void ManagerController::HoldDescent(bool held) {
    descentHeld_ = held;
    IsMoveDown = !held;
}

// Trades only the ids; both references keep their ball objects. Nothing happens unless both balls
// exist.
void ManagerController::SwapsBall() {
    BallScript* first = _firstBall.get();
    BallScript* second = _secondBall.get();
    if (!first || !second) return;
    int id = first->Id;
    first->SetId(second->Id, 0, 0);
    second->SetId(id, 0, 0);
}

// Gathers the obstacles afresh on each call. To try many angles on an unchanged field, call
// ShotObstacles once and TraceAgainst per angle.
ShotPath ManagerController::PredictShot(float degrees) const {
    std::vector<ShotObstacle> obstacles;
    ShotObstacles(obstacles, nullptr);
    return TraceAgainst(degrees, obstacles);
}

ShotPath ManagerController::TraceAgainst(float degrees,
                                         const std::vector<ShotObstacle>& obstacles) const {
    ShotSetup setup;
    if (DirectObj) setup.origin = DirectObj->transform().position().xy();
    setup.leftWallX = WallFace(LeftWall, -1, -1e6f);
    setup.rightWallX = WallFace(RightWall, 1, 1e6f);
    BallScript* shot = _firstBall.get();
    setup.ballRadius = shot && shot->circle() ? shot->circle()->worldRadius() : BallWidth * 0.45f;
    // Without an enabled box on Top, ceilingY stays empty and the trace cannot end at a ceiling.
    if (Top)
        if (auto* box = Top->GetComponent<engine::BoxCollider2D>(); box && box->enabled())
            setup.ceilingY = Top->transform().position().y -
                             box->size().y * Top->transform().lossyScale().y * 0.5f;
    return TraceShot(setup, degrees, obstacles);
}

// Appends to both vectors in step, so a path's hitObstacle also indexes `balls`, provided both
// arrive empty.
void ManagerController::ShotObstacles(std::vector<ShotObstacle>& out,
                                      std::vector<BallScript*>* balls) const {
    out.reserve(static_cast<std::size_t>(NumRow * NumColl));
    for (int r = 0; r < Balls.numRow(); ++r)
        for (int c = 0; c < Balls.numColl(); ++c)
            if (BallScript* b = Balls(r, c); b && b->circle() && b->circle()->enabled()) {
                out.push_back({b->transform().position().xy(), b->circle()->worldRadius()});
                if (balls) balls->push_back(b);
            }
}

}  // namespace hexapop
