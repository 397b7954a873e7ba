/*
 * Turns ball contacts with the line's trigger into a game over. With "TypePlay" 3 a resting ball
 * ends the game directly. Otherwise contact halts the field, blinks the line and schedules
 * CallGameOver, after which a further contact ends the game. The ball in flight is told apart
 * through the board's `FlyingBall`, as it may touch the line in passing.
 */
#include "game/line_game_over.h"

#include <nlohmann/json.hpp>

#include "game/board_link.h"
#include "game/game_board.h"
#include "game/sound_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/sprite.h"

namespace hexapop {

engine::OneInstance<LineGameOver> LineGameOver::ins;

namespace {

void ShowGameOver() {
    if (GameBoard* panels = GameBoard::Instance.get())
        panels->ShowGameOver(GameOverReason::DangerLine);
}

engine::AudioSource* Warning() {
    SoundManager* sounds = SoundManager::Instance.get();
    return sounds ? sounds->aoogaSfx.get() : nullptr;
}

void PlayGameOverSound() {
    if (SoundManager* sounds = SoundManager::Instance.get()) sounds->PlaySoundGameOver();
}

}  // namespace

void LineGameOver::Awake() {
    ins.Claim(this, "LineGameOver");
}

void LineGameOver::OnDestroy() {
    ins.Release(this);
}

void LineGameOver::Start() {
    timeCallGameOver = 5;
    isCollider = false;
    isGameOver = false;
}

engine::SpriteRenderer* LineGameOver::Renderer() const {
    return gameObject().GetComponent<engine::SpriteRenderer>();
}

void LineGameOver::OnTriggerStay2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "Ball") return;
    ManagerController* board = Board();
    // Stays null without a board or a flying ball, and then every ball touching the line counts as
    // resting.
    engine::GameObject* flying = nullptr;
    if (board && board->FlyingBall) flying = &board->FlyingBall->gameObject();
    bool isFlyingBall = flying && flying == &other.gameObject();

    if (engine::PlayerPrefs::GetInt("TypePlay", 1) == 3) {
        if (!isFlyingBall) ShowGameOver();
        return;
    }

    if (!isFlyingBall) {
        if (board) board->IsMoveDown = false;
        StartCoroutine(DoiMau());
        // The warning takes over from the sound on `Came` only at the first resting contact, and
        // only with no ball in flight; `isCollider` keeps later contacts from starting it again.
        if (!flying && !isCollider) {
            if (engine::AudioSource* warning = Warning()) warning->Play();
            if (engine::GameObject* came = Came.get())
                if (auto* source = came->GetComponent<engine::AudioSource>()) source->Pause();
        }
        isCollider = true;
        HP_INVOKE(CallGameOver, static_cast<float>(timeCallGameOver));
    }

    if (isGameOver) {
        if (!isFlyingBall) {
            if (engine::AudioSource* warning = Warning()) warning->Pause();
            ShowGameOver();
            PlayGameOverSound();
        } else {
            PlayGameOverSound();
        }
    }
}

void LineGameOver::CallGameOver() {
    // Only sets a flag and lets the field move. If the balls have been cleared by now, no contact
    // follows and the game goes on.
    isGameOver = true;
    if (ManagerController* board = Board()) board->IsMoveDown = true;
}

engine::Routine LineGameOver::DoiMau() {
    // Several blink routines can overlap, so they are counted, not flagged. The destructor lowers
    // the count even when a routine is destroyed while waiting.
    struct Running {
        int& count;
        explicit Running(int& c) : count(c) { ++count; }
        ~Running() { --count; }
    } running(blinking_);
    // Each colour change takes 0.1 s of a 0.2 s wait, so a cycle waits 0.4 s. The renderer is
    // fetched again after each wait because it may have gone.
    for (int cycle = 0; cycle < 15; ++cycle) {
        if (engine::SpriteRenderer* r = Renderer())
            world().tweens().ColorTo(&gameObject(), &r->color, {1, 0, 0, 1}, 0.1f);
        co_await engine::WaitForSeconds(0.2);
        if (engine::SpriteRenderer* r = Renderer())
            world().tweens().ColorTo(&gameObject(), &r->color, {1, 1, 1, 1}, 0.1f);
        co_await engine::WaitForSeconds(0.2);
    }
}

void LineGameOver::DumpState(nlohmann::json& out) const {
    out["isCollider"] = isCollider;
    out["isGameOver"] = isGameOver;
    out["CallGameOver"] = InvokeCount("CallGameOver");
    out["blinking"] = blinking_ > 0;
    out["blinkRoutines"] = blinking_;
    const engine::SpriteRenderer* r = Renderer();
    engine::Color c = r ? r->color : engine::Color::White();
    out["color"] = {c.r, c.g, c.b, c.a};
}

}  // namespace hexapop
