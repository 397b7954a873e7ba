#include "game/scene_board_host.h"

#include "game/game_board.h"
#include "game/level_controller.h"
#include "game/line_game_over.h"
#include "game/sound_manager.h"
#include "game/topbar.h"

namespace hexapop {

void SceneBoardHost::SetTopbarScore(const std::string& text) {
    if (Topbar* bar = Topbar::Ins.get(); bar && bar->Score) bar->Score->text = text;
}

void SceneBoardHost::SetTopbarBestScore(const std::string& text) {
    if (Topbar* bar = Topbar::Ins.get(); bar && bar->BestScore) bar->BestScore->text = text;
}

int SceneBoardHost::TopbarTime() const {
    Topbar* bar = Topbar::Ins.get();
    return bar ? bar->_time : 0;
}

void SceneBoardHost::ShowGameOver() {
    if (GameBoard* panels = GameBoard::Instance.get())
        panels->ShowGameOver(GameOverReason::LastRow);
}

void SceneBoardHost::ShowLevelComplete() {
    if (GameBoard* panels = GameBoard::Instance.get()) panels->ShowLevelComplete();
}

void SceneBoardHost::ShowLevelLoadFailed(int level) {
    if (GameBoard* panels = GameBoard::Instance.get()) panels->ShowLevelLoadFailed(level);
}

void SceneBoardHost::PlaySoundBoomFail() {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlaySoundBoomFail();
}

void SceneBoardHost::PlaySoundBoom() {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlaySoundBoom();
}

void SceneBoardHost::PlayXCombo(int index) {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayXCombo(index);
}

void SceneBoardHost::PauseAooga() {
    if (SoundManager* s = SoundManager::Instance.get()) s->PauseAooga();
}

void SceneBoardHost::SetLineIsGameOver(bool isGameOver) {
    if (LineGameOver* line = LineGameOver::ins.get()) line->isGameOver = isGameOver;
}

std::vector<int> SceneBoardHost::ReadLevel() {
    return LevelController::ReadLevel();
}

void SceneBoardHost::WriteLevel(const std::vector<int>& levels) {
    LevelController::WriteLevel(levels);
}

}  // namespace hexapop
