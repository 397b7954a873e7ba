/*
 * Turns the board's callbacks into changes on the scene's texts, panels, sounds and danger line.
 * Each handler looks up its service at the moment of the event and keeps nothing between calls, so
 * the order in which services wake or vanish does not matter here.
 */
#include "game/scene_board_host.h"

#include <string>

#include "game/game_board.h"
#include "game/line_game_over.h"
#include "game/sound_manager.h"
#include "game/topbar.h"

namespace hexapop {

void SceneBoardHost::OnScoreChanged(int score) {
    // The text is tested apart from the bar, since a bar may exist with no score text wired to it.
    if (Topbar* bar = Topbar::Ins.get(); bar && bar->Score)
        bar->Score->text = std::to_string(score);
}

void SceneBoardHost::OnBestScoreChanged(int best) {
    if (Topbar* bar = Topbar::Ins.get(); bar && bar->BestScore)
        bar->BestScore->text = std::to_string(best);
}

int SceneBoardHost::PlaySeconds() const {
    // Without a top bar the board is told 0 seconds.
    Topbar* bar = Topbar::Ins.get();
    return bar ? bar->_time : 0;
}

void SceneBoardHost::OnGameLost() {
    // The reason separates this loss from the one Topbar raises when its countdown runs out.
    if (GameBoard* panels = GameBoard::Instance.get())
        panels->ShowGameOver(GameOverReason::LastRow);
}

void SceneBoardHost::OnLevelCleared() {
    if (GameBoard* panels = GameBoard::Instance.get()) panels->ShowLevelComplete();
}

void SceneBoardHost::OnLevelLoadFailed(int level) {
    if (GameBoard* panels = GameBoard::Instance.get()) panels->ShowLevelLoadFailed(level);
}

void SceneBoardHost::OnShotMissed() {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlaySoundBoomFail();
}

void SceneBoardHost::OnGroupPopped() {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlaySoundBoom();
}

void SceneBoardHost::OnCombo(int index) {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayXCombo(index);
}

void SceneBoardHost::OnShotLanded() {
    // A landing shot silences the danger line's warning.
    if (SoundManager* s = SoundManager::Instance.get()) s->PauseAooga();
}

void SceneBoardHost::OnDangerRowCleared() {
    if (LineGameOver* line = LineGameOver::ins.get()) line->isGameOver = false;
}

}  // namespace hexapop
