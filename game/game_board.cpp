/*
 * Drives the in-game overlay as a state machine: state_ says which panel or exit is active, and
 * the keys and the focus rule consult it. Pause, game over and level complete set state_ and go
 * through ShowPanel, which resets the widgets, fills in the scores and stops game time. Menu,
 * restart and next level go through LeaveThrough, which covers the screen and asks for an
 * interstitial before the scene loads, while resume uses the interstitial alone. Scores, stars and
 * the level come from the board when the scene has one.
 */
#include "game/game_board.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "game/board_link.h"
#include "game/debug_keys.h"
#include "game/transition.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"

namespace hexapop {

engine::OneInstance<GameBoard> GameBoard::Instance;

namespace {

// Through an interstitial when there is a facade to show one; without one (a scene built on its
// own) `next` runs at once, as when no ad is ready.
void ShowInterstitialThen(std::function<void()> next) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ShowInterstitial(std::move(next));
    } else if (next) {
        // An empty `next` is skipped, because calling an empty std::function throws.
        next();
    }
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Switches the whole object the component sits on. Null is accepted, so a scene may leave widgets
// unassigned.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

// Asks for the hierarchy, so a widget that is on under a hidden parent counts as not shown.
bool Shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

// The stored "Level" through the board's accessors when there is a board.
int ReadLevel() {
    if (ManagerController* board = Board()) return board->Level();
    return engine::PlayerPrefs::GetInt("Level", 1);
}

void WriteLevel(int level) {
    if (ManagerController* board = Board()) {
        board->Level(level);
    } else {
        engine::PlayerPrefs::SetInt("Level", level);
    }
}

}  // namespace

void GameBoard::Awake() {
    Instance.Claim(this, "GameBoard");
}

void GameBoard::OnDestroy() {
    Instance.Release(this);
}

void GameBoard::Start() {
    if (Transition* t = Transition::Ins.get()) t->Fadeout();
    engine::Ref<GameBoard> self(this);
    // Each listener holds a handle rather than `this`, so a click after the overlay is destroyed
    // does nothing.
    auto bind = [&](const engine::Ref<engine::Button>& button, void (GameBoard::*handler)()) {
        if (engine::Button* b = button.get())
            b->onClick.AddListener([self, handler] {
                if (GameBoard* g = self.get()) (g->*handler)();
            });
    };
    bind(menuBtn, &GameBoard::ButtonMenuClick);
    bind(restartBtn, &GameBoard::ButtonRestartClick);
    bind(resumeBtn, &GameBoard::ButtonResumeClick);
    bind(nextLevelBtn, &GameBoard::ButtonNextLevelClick);
    bind(pauseBtn, &GameBoard::ButtonPauseClick);
    // Loads the map directly, with no cover or interstitial. ShowLevelLoadFailed does not stop
    // game time, so there is no time scale to restore here.
    if (engine::Button* b = levelMapBtn.get())
        b->onClick.AddListener([w = &world()] { w->LoadScene("Level"); });
    ResetButton();
    // Must follow ResetButton, which switches bgContainer on.
    SetShown(bgContainer, false);
    SetShown(bg, false);
}

void GameBoard::Update() {
    HandleKeys();
}

bool GameBoard::InPlay() const {
    ManagerController* board = Board();
    // gameOverPending_ covers the 1.1 s in which state_ is still Playing. A pause in that gap
    // would stop the game time that GameOver2 is waiting on. With no board, the overlay's own
    // state decides.
    return state_ == State::Playing && !gameOverPending_ && (!board || board->_isPlaying);
}

void GameBoard::HandleKeys() {
    using engine::Input;
    // Frame calls go on while the time scale is 0, so the keys work on the panels too.
    if (DebugKeysEnabled()) {
        if (Input::GetKeyDown("w")) ShowLevelComplete();
        if (Input::GetKeyDown("g")) ShowGameOver();
        if (Input::GetKeyDown("p")) ShowGamePause();
    } else if (Input::GetKeyDown("p") && InPlay()) {
        ShowGamePause();
    }
    // Escape, the back key: pause a game in play, resume from the pause panel; on the game-over
    // and level-complete panels it does nothing.
    if (Input::GetKeyDown("escape")) {
        if (InPlay()) {
            ShowGamePause();
        } else if (state_ == State::Paused) {
            // The else keeps a single press from pausing and then resuming in the same frame.
            ButtonResumeClick();
        }
    }
}

void GameBoard::OnApplicationFocus(bool focus) {
    // Gaining focus never resumes: the player has to leave the pause panel by hand.
    if (focus || !InPlay()) return;
    if (AdsManager* ads = AdsManager::Instance(); ads && ads->isAdShowing()) return;
    ShowGamePause();
}

// Common starting point for the panels: the container is on, and the panels, message, stars and
// panel buttons are off. Callers switch on what they need afterwards. pauseBtn is left as it is.
void GameBoard::ResetButton() {
    if (engine::UIImage* title = titleImg.get()) title->SetNativeSize();
    SetShown(bgContainer, true);
    SetShown(winPanel, false);
    SetShown(gameoverPanel, false);
    SetShown(pausePanel, false);
    SetShown(gameInforPanel, false);
    SetShown(bg, false);
    SetShown(menuBtn.get(), false);
    SetShown(restartBtn.get(), false);
    SetShown(resumeBtn.get(), false);
    SetShown(nextLevelBtn.get(), false);
    SetShown(messageTxt.get(), false);
    SetShown(levelMapBtn.get(), false);
    SetShown(reasonTxt.get(), false);
    for (auto& star : starImgs) SetShown(star.get(), false);
}

void GameBoard::UpdateInfor() {
    SetShown(bg, true);
    SetShown(gameInforPanel, true);
    ManagerController* board = Board();
    int score = board ? board->GetScore() : 0;
    int best = board ? board->GetBestScore() : 0;
    if (engine::Text* s = scoreTxt.get()) s->text = std::to_string(score);
    // Only a higher score is a new best. With score 120 and best 100, 120 is stored and shown in
    // both texts; with 100 and 100 nothing is stored.
    if (score > best) {
        if (board) board->AddBestScore(score);
        if (bestTxt && scoreTxt) bestTxt->text = scoreTxt->text;
    } else if (engine::Text* b = bestTxt.get()) {
        b->text = std::to_string(best);
    }
}

void GameBoard::PlayState(const char* state) {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(state);
}

void GameBoard::ShowPanel(const engine::SpriteRef& title, engine::GameObject* panel,
                          std::initializer_list<engine::Button*> buttons, bool inforFirst) {
    // Set before ResetButton, which resizes the title image to the native size of its current
    // sprite.
    if (engine::UIImage* t = titleImg.get()) t->sprite = title;
    ResetButton();
    if (panel) panel->SetActive(true);
    if (inforFirst) UpdateInfor();
    for (engine::Button* b : buttons) SetShown(b, true);
    if (!inforFirst) UpdateInfor();
    // The time scale is global and stays 0 until a button's callback sets it again, so the board's
    // game time stands still behind the panel.
    engine::Time::SetTimeScale(0);
    PlayState("Show");
}

void GameBoard::ShowGamePause() {
    state_ = State::Paused;
    ShowPanel(pauseSprite, pausePanel.get(), {menuBtn.get(), restartBtn.get(), resumeBtn.get()},
              true);
}

void GameBoard::GameOver2() {
    state_ = State::GameOver;
    ShowPanel(gameOverSprite, gameoverPanel.get(), {menuBtn.get(), restartBtn.get()}, false);
    // Comes after ShowPanel, whose ResetButton hides this line. With reason None it stays hidden.
    if (engine::Text* t = reasonTxt.get(); t && reason_ != GameOverReason::None) {
        t->text = GameOverReasonText(reason_);
        t->gameObject().SetActive(true);
    }
}

void GameBoard::ShowLevelComplete() {
    state_ = State::LevelComplete;
    ShowPanel(levelComleteSprite, winPanel.get(),
              {menuBtn.get(), restartBtn.get(), nextLevelBtn.get()}, false);
    // The stars this clear earned (the board recorded them with the star list).
    ManagerController* board = Board();
    // Clamped to the three stars the panel has; without a board none are lit.
    starsShown_ = board ? std::clamp(board->StarsWon, 0, 3) : 0;
    for (std::size_t i = 0; i < starImgs.size(); ++i)
        if (engine::UIImage* star = starImgs[i].get()) {
            // The first starsShown_ stars are lit: with 2, indexes 0 and 1 get starOn and index 2
            // gets starOff.
            star->sprite = int(i) < starsShown_ ? starOn : starOff;
            star->gameObject().SetActive(true);
        }
}

void GameBoard::ShowGameOver(GameOverReason reason) {
    if (!gameOverPending_) reason_ = reason;
    // Raised before the board starts its collapse, so InPlay is already false and neither the
    // player's pause key nor a focus loss can pause it.
    gameOverPending_ = true;
    if (ManagerController* board = Board()) board->AniGameOver();
    HP_INVOKE(GameOver2, 1.1f);
}

void GameBoard::ShowLevelLoadFailed(int level) {
    state_ = State::LoadFailed;
    // Runs first because it hides bg, the message and levelMapBtn, which are switched on below.
    ResetButton();
    SetShown(bg, true);
    SetShown(pauseBtn.get(), false);
    if (engine::Text* m = messageTxt.get()) {
        m->text = "Level " + std::to_string(level) + " could not be loaded";
        m->gameObject().SetActive(true);
    }
    SetShown(levelMapBtn.get(), true);
}

void GameBoard::LeaveThrough(std::function<void()> next) {
    // Set at once, not in the callback, so Escape and focus changes are ignored while the screen
    // is being covered and the ad runs.
    state_ = State::Leaving;
    Transition::CoverThen([next = std::move(next)] { ShowInterstitialThen(next); });
}

void GameBoard::ButtonPauseClick() {
    ShowGamePause();
}

void GameBoard::ButtonResumeClick() {
    // An interim state: until the interstitial calls back, time stays stopped, a second Escape
    // does nothing and a focus loss does not reopen the pause panel.
    state_ = State::Resuming;
    engine::Ref<GameBoard> self(this);
    ShowInterstitialThen([self] {
        GameBoard* g = self.get();
        if (!g) return;
        g->state_ = State::Playing;
        SetShown(g->bg, false);
        engine::Time::SetTimeScale(1);
        g->PlayState("Hide");
        SetShown(g->bgContainer, false);
    });
}

void GameBoard::ButtonMenuClick() {
    engine::Ref<GameBoard> self(this);
    // The world is captured by itself so the callback can load the scene even if this overlay is
    // gone; only hiding bg needs the overlay.
    engine::World* w = &world();
    LeaveThrough([self, w] {
        if (GameBoard* g = self.get()) SetShown(g->bg, false);
        w->LoadScene("Home");
        engine::Time::SetTimeScale(1);
    });
}

void GameBoard::ButtonRestartClick() {
    engine::Ref<GameBoard> self(this);
    engine::World* w = &world();
    LeaveThrough([self, w] {
        if (GameBoard* g = self.get()) SetShown(g->bg, false);
        w->LoadScene("GameScenes");
        engine::Time::SetTimeScale(1);
    });
}

void GameBoard::ButtonNextLevelClick() {
    engine::World* w = &world();
    LeaveThrough([w] {
        // Read when the callback runs, after the cover and the ad. The new level is stored even
        // past the last one: clearing 44 stores 45 and goes to Home.
        int level = ReadLevel() + 1;
        WriteLevel(level);
        if (level <= 44) {
            // Three ball types up to level 14, five for 15 to 29 and seven from 30 on.
            // BirdScript::Start reads the same key for its first colour.
            engine::PlayerPrefs::SetInt("NumTypeBall", level <= 14 ? 3 : (level <= 29 ? 5 : 7));
            w->LoadScene("GameScenes");
        } else {
            engine::Time::SetTimeScale(1);
            w->LoadScene("Home");
        }
    });
}

// isVolum is true while the sound is off, so the first click, from the default false, mutes. Pause
// and volume are changed together both ways.
void GameBoard::ButtonSoundlick() {
    if (isVolum) {
        isVolum = false;
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
    } else {
        isVolum = true;
        engine::AudioListener::SetPause(true);
        engine::AudioListener::SetVolume(0);
    }
}

const char* GameBoard::StateName(State state) {
    switch (state) {
        case State::Playing:
            return "playing";
        case State::Paused:
            return "paused";
        case State::Resuming:
            return "resuming";
        case State::GameOver:
            return "gameOver";
        case State::LevelComplete:
            return "levelComplete";
        case State::Leaving:
            return "leaving";
        case State::LoadFailed:
            return "loadFailed";
    }
    // Reached only by a value outside the enum. Having no default case lets compilers warn about
    // an unhandled State.
    return "";
}

void GameBoard::DumpState(nlohmann::json& out) const {
    out["state"] = StateName(state_);
    out["inPlay"] = InPlay();
    out["bgContainer"] = Shown(bgContainer.get());
    out["bg"] = Shown(bg.get());
    out["pausePanel"] = Shown(pausePanel.get());
    out["gameoverPanel"] = Shown(gameoverPanel.get());
    out["winPanel"] = Shown(winPanel.get());
    out["gameInforPanel"] = Shown(gameInforPanel.get());
    nlohmann::json buttons = nlohmann::json::object();
    auto button = [&](const char* name, const engine::Ref<engine::Button>& b) {
        buttons[name] = b && Shown(&b->gameObject());
    };
    button("menuBtn", menuBtn);
    button("restartBtn", restartBtn);
    button("resumeBtn", resumeBtn);
    button("nextLevelBtn", nextLevelBtn);
    button("pauseBtn", pauseBtn);
    button("levelMapBtn", levelMapBtn);
    out["buttons"] = buttons;
    out["scoreTxt"] = scoreTxt ? scoreTxt->text : "";
    out["bestTxt"] = bestTxt ? bestTxt->text : "";
    const engine::UIImage* title = titleImg.get();
    out["title"] = title && title->sprite ? title->sprite->name : "";
    out["reason"] = GameOverReasonName(reason_);
    // The text is not cleared when its line is hidden, so it is reported only while visible; the
    // message below follows the same rule.
    out["reasonTxt"] = reasonTxt && Shown(&reasonTxt->gameObject()) ? reasonTxt->text : "";
    // starsShown_ keeps its last value after the panel closes, hence the check on winPanel.
    out["stars"] = Shown(winPanel.get()) ? starsShown_ : 0;
    out["message"] = messageTxt && Shown(&messageTxt->gameObject()) ? messageTxt->text : "";
}

}  // namespace hexapop
