#pragma once

#include <vector>

#include "game/game_over_reason.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

// The in-game overlay of "GameScenes": the pause, game-over and level-complete panels with their
// buttons and score read-out, the moment a new best score is stored, the global time scale while
// a panel is up, and every way out of a running game (each exit fades the screen and passes
// through an interstitial before the next scene loads; resume passes through one without a fade).
class GameBoard : public engine::Component {
public:
    static engine::OneInstance<GameBoard> Instance;
    engine::SpriteRef pauseSprite;
    engine::SpriteRef gameOverSprite;
    engine::SpriteRef levelComleteSprite;
    engine::Ref<engine::Button> menuBtn;
    engine::Ref<engine::Button> restartBtn;
    engine::Ref<engine::Button> resumeBtn;
    engine::Ref<engine::Button> nextLevelBtn;
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::Text> scoreTxt;
    engine::Ref<engine::Text> bestTxt;
    engine::Ref<engine::UIImage> titleImg;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> gameoverPanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<engine::GameObject> gameInforPanel;
    engine::Ref<engine::GameObject> bgContainer;
    engine::Ref<engine::GameObject> bg;
    bool isVolum = false;

    // The message shown when an Adventure level file cannot be read, and its way back to the
    // level map.
    engine::Ref<engine::Text> messageTxt;
    engine::Ref<engine::Button> levelMapBtn;

    // The line under the game-over title saying why the game ended, and the level-complete
    // panel's three stars with the faces of a star won and not won.
    engine::Ref<engine::Text> reasonTxt;
    std::vector<engine::Ref<engine::UIImage>> starImgs;
    engine::SpriteRef starOn;
    engine::SpriteRef starOff;

    // The board collapses now; the game-over panel follows 1.1 s of game time later. The first
    // call's reason is the one the panel shows.
    void ShowGameOver(GameOverReason reason = GameOverReason::None);
    void ShowLevelComplete();
    void ShowGamePause();
    // "Level N could not be loaded" with a button back to the level map; no panel, no score.
    void ShowLevelLoadFailed(int level);

    void ButtonMenuClick();
    void ButtonRestartClick();
    void ButtonResumeClick();
    void ButtonNextLevelClick();
    void ButtonPauseClick();
    void ButtonSoundlick();

    void GameOver2();
    void ResetButton();
    void UpdateInfor();

    // True while a game is running: no panel up, no game over under way, nothing leaving.
    bool InPlay() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Losing the window's focus pauses a game in play (not the focus an ad screen takes).
    void OnApplicationFocus(bool focus) override;
    const char* DumpSection() const override { return "panels"; }
    void DumpState(nlohmann::json& out) const override;

private:
    // Where the overlay is; the keys and the focus rule ask it.
    enum class State { Playing, Paused, Resuming, GameOver, LevelComplete, Leaving, LoadFailed };
    static const char* StateName(State state);
    void HandleKeys();

    State state_ = State::Playing;
    bool gameOverPending_ = false;  // ShowGameOver ran; the game-over panel follows
    GameOverReason reason_ = GameOverReason::None;
    int starsShown_ = 0;

    void ShowPanel(const engine::SpriteRef& title, engine::GameObject* panel,
                   std::initializer_list<engine::Button*> buttons, bool inforFirst);
    void PlayState(const char* state);
    // Fades the screen in, then asks for an interstitial, then runs `next`.
    void LeaveThrough(std::function<void()> next);
};

}  // namespace hexapop
