#pragma once

#include <string>
#include <vector>

namespace hexapop {

// Everything the board asks of the game scene around it: the top bar's texts and clock, the
// panels, the sounds, the danger line's flag and the Adventure star list. The game layer
// implements it by forwarding to its scene services (`Topbar::Ins`, `GameBoard::Instance`,
// `SoundManager::Instance`, `LineGameOver::ins`, `LevelController::Instance`) and installs it on
// `ManagerController::host`; the board never reaches those components any other way.
// Every call is made on the main thread, inside a frame, contact or pointer call.
class BoardHost {
public:
    virtual ~BoardHost() = default;

    // --- Topbar
    // Sets the top bar's `Score` text (the running score, in decimal).
    virtual void SetTopbarScore(const std::string& text) = 0;
    // Sets the top bar's `BestScore` text (in decimal).
    virtual void SetTopbarBestScore(const std::string& text) = 0;
    // `Topbar.Ins._time`: the elapsed game time of this game in whole seconds (for the stars of a
    // cleared level).
    virtual int TopbarTime() const = 0;

    // --- GameBoard
    // `GameBoard.Instance.ShowGameOver()`; it calls back `ManagerController::AniGameOver`.
    virtual void ShowGameOver() = 0;
    // `GameBoard.Instance.ShowLevelComplete()`.
    virtual void ShowLevelComplete() = 0;
    // The Adventure level file `level` is missing or malformed: show "Level N could not be
    // loaded" with a way back to the level map. The board has stopped play and stores nothing.
    virtual void ShowLevelLoadFailed(int level) = 0;

    // --- SoundManager
    virtual void PlaySoundBoomFail() = 0;
    virtual void PlaySoundBoom() = 0;
    // One of the combo clips for 2..8; nothing for other values.
    virtual void PlayXCombo(int index) = 0;
    // Pauses the danger line's warning sound (a landing shot silences it).
    virtual void PauseAooga() = 0;

    // --- LineGameOver
    // Writes `LineGameOver.ins.isGameOver` (the board clears it when row 14 is empty after a pop).
    virtual void SetLineIsGameOver(bool isGameOver) = 0;

    // --- LevelController
    // The Adventure star list, 45 entries: -1 locked, 0 open, 1..3 stars.
    virtual std::vector<int> ReadLevel() = 0;
    virtual void WriteLevel(const std::vector<int>& levels) = 0;
};

}  // namespace hexapop
