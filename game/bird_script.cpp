/*
 * Flies a bird along a randomly picked route by tween, and at the end either hands its ball colour
 * to the board or, if a shot hit it, nothing. Start reads the first colour and schedules StartMove
 * when "TypePlay" is 1; StartMove launches the path tween, whose completion calls OnComleted. The
 * flag isCheckShoot carries the outcome between them: StartMove clears it, a hit in
 * OnTriggerEnter2D sets it, and OnComleted delivers only while it is clear.
 */
#include "game/bird_script.h"

#include <nlohmann/json.hpp>

#include "game/board_link.h"
#include "game/sound_manager.h"
#include "platform/core/object.h"
#include "platform/core/pool.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/random/random.h"

namespace hexapop {

engine::OneInstance<BirdScript> BirdScript::Instance;

void BirdScript::Awake() {
    Instance.Claim(this, "BirdScript");
}

void BirdScript::OnDestroy() {
    Instance.Release(this);
}

void BirdScript::Start() {
    timeFly = 19;
    oldPos = transform().position().xy();
    valueBall = engine::PlayerPrefs::GetInt("NumTypeBall", 3);
    GetValueBall();
    ShowBallSprite();
    if (engine::PlayerPrefs::GetInt("TypePlay", 2) == 1)
        HP_INVOKE_REPEATING(StartMove, static_cast<float>(TimeRepeat),
                            static_cast<float>(TimeRepeat));
}

void BirdScript::ShowBallSprite() {
    engine::GameObject* ball = Ball.get();
    if (!ball || valueBall < 0 || valueBall >= static_cast<int>(lsBall.size())) return;
    if (auto* r = ball->GetComponent<engine::SpriteRenderer>())
        r->sprite = lsBall[static_cast<std::size_t>(valueBall)];
}

void BirdScript::GetValueBall() {
    // Ids run from 0 to 6. After colour 6 is delivered OnComleted leaves 7 here, and the next
    // flight draws a random entry of lsBall instead.
    if (valueBall > 6) valueBall = engine::Random::Range(0, static_cast<int>(lsBall.size()));
    ShowBallSprite();
}

void BirdScript::StartMove() {
    // A flight still under way ends here (it is due in this very frame): it brings its colour
    // and sets the next colour and flight time before this flight starts with them.
    if (flying()) callComplete();
    // Cleared only after callComplete above: a flight that was hit and is finished there must
    // still see the flag set, or it would deliver its colour.
    isCheckShoot = false;
    GetValueBall();
    if (Paths.empty()) return;
    path =
        Paths[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Paths.size())))];
    // An empty route has no first point, and begin() + 1 below would be out of range.
    if (path.empty()) return;
    transform().SetPosition(path[0]);
    // Floor for the shortening below: after a run of hits 3 leads to 1, which is raised to 2 here.
    if (timeFly < 2) timeFly = 2;
    // The path tween starts from the bird's position, which is the first waypoint.
    std::vector<engine::Vec3> rest(path.begin() + 1, path.end());
    // The callback goes through a handle and does nothing if the bird is gone by then.
    engine::Ref<BirdScript> self(this);
    world()
        .tweens()
        .Path(&gameObject(), std::move(rest), timeFly)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (BirdScript* bird = self.get()) bird->OnComleted();
        });
    // Shortens the next flight, not this one. The first takes 19 s and leaves 17; a hit keeps 17,
    // while an unhit end resets it to 20.
    timeFly = timeFly - 2;
}

void BirdScript::OnComleted() {
    if (!isCheckShoot) {
        if (ManagerController* board = Board()) board->SetNewBall(valueBall);
        valueBall = valueBall + 1;
        timeFly = 20;
    }
    // Runs for both outcomes, since a hit has switched the carried ball off.
    if (engine::GameObject* ball = Ball.get()) ball->SetActive(true);
}

void BirdScript::callComplete() {
    world().tweens().CompleteAll(&gameObject());
}

bool BirdScript::flying() const {
    return world().tweens().CountFor(&gameObject()) > 0;
}

void BirdScript::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* ball = Ball.get();
    ManagerController* board = Board();
    // A ball already popped is inactive, so a second shot in the same flight passes without
    // effect.
    if (!ball || !ball->activeSelf() || !board || !board->FlyingBall) return;
    engine::GameObject* shot = &board->FlyingBall->gameObject();
    if (&other.gameObject() != shot) return;

    isCheckShoot = true;
    ball->SetActive(false);
    world().pool().Spawn(board->Effect, ball->transform().position());
    world().Destroy(shot);
    board->FlyingBall.reset();
    board->IsMoving = false;
    // The bird leaves for the route's last point within a second. callComplete then ends the path
    // tween early as well, and OnComleted sees isCheckShoot and adds no ball.
    if (!path.empty()) {
        engine::Ref<BirdScript> self(this);
        world().tweens().Move(&gameObject(), path.back(), 1.0f).OnComplete([self] {
            if (BirdScript* bird = self.get()) bird->callComplete();
        });
    }
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlayWhireleyHit();
}

void BirdScript::Update() {
    engine::Vec3 pos = transform().position();
    // Faces left as drawn while moving left, mirrored otherwise.
    transform().localScale = pos.x < oldPos.x ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1};
    oldPos = pos.xy();
}

void BirdScript::DumpState(nlohmann::json& out) const {
    out["valueBall"] = valueBall;
    // The colour the bird shows it carries.
    engine::GameObject* ball = Ball.get();
    auto* shown = ball ? ball->GetComponent<engine::SpriteRenderer>() : nullptr;
    out["ballSprite"] = shown && shown->sprite ? shown->sprite->name : "";
    out["timeFly"] = timeFly;
    out["isCheckShoot"] = isCheckShoot;
    out["flying"] = flying();
    engine::Vec3 p = transform().position();
    out["position"] = {p.x, p.y};
    out["Ball"] = Ball && Ball->activeSelf();
}

}  // namespace hexapop
