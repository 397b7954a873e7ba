/*
 * Turns the release of a game-over button into a scene load chosen by btnName, with the press
 * giving visual feedback only.
 */
#include "game/action_game_over.h"

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"

namespace hexapop {

void ActionGameOver::OnMouseDown() {
    if (btnName == GameOverAction::btnPlay || btnName == GameOverAction::btnMenu)
        transform().localScale = {0.9f, 0.9f, 1};
}

void ActionGameOver::OnMouseUp() {
    transform().localScale = {1, 1, 1};
    // Comes before every load, so a scale of 0 is not carried along.
    engine::Time::SetTimeScale(1);
    switch (btnName) {
        case GameOverAction::btnPlay:
            world().LoadScene("GamePlay1");
            break;
        case GameOverAction::btnMenu:
            world().LoadScene("Home");
            break;
        case GameOverAction::btnNextLevel:
            if (engine::GameObject* next = world().Find("NextLevel")) next->SetActive(false);
            // Stored before the load so the scene can read it; with nothing stored, 1 + 1 gives 2.
            engine::PlayerPrefs::SetInt("MapLevel", engine::PlayerPrefs::GetInt("MapLevel", 1) + 1);
            world().LoadScene("GamePlay1");
            break;
    }
}

}  // namespace hexapop
