#pragma once

#include "board/board_host.h"
#include "platform/core/component.h"

namespace hexapop {

// What the board asks of the game scene, forwarded to the scene's services (`Topbar::Ins`,
// `GameBoard::Instance`, `SoundManager::Instance`, `LineGameOver::ins`, `LevelController`). A
// component, so it lives exactly as long as the scene whose board it serves. A service that is
// missing from the scene makes its calls do nothing.
class SceneBoardHost : public engine::Component, public BoardHost {
public:
    void SetTopbarScore(const std::string& text) override;
    void SetTopbarBestScore(const std::string& text) override;
    int TopbarTime() const override;
    void ShowGameOver() override;
    void ShowLevelComplete() override;
    void ShowLevelLoadFailed(int level) override;
    void PlaySoundBoomFail() override;
    void PlaySoundBoom() override;
    void PlayXCombo(int index) override;
    void PauseAooga() override;
    void SetLineIsGameOver(bool isGameOver) override;
    std::vector<int> ReadLevel() override;
    void WriteLevel(const std::vector<int>& levels) override;
};

}  // namespace hexapop
