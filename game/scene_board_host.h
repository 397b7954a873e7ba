#pragma once

#include "board/board_host.h"
#include "platform/core/component.h"

namespace hexapop {

// The game scene's answer to the board's events: the top bar's texts and clock, the panels,
// the sounds and the danger line, each reached through its scene service. A component, so it
// lives exactly as long as the scene whose board it serves. A service missing from the scene
// leaves its events unheard.
class SceneBoardHost : public engine::Component, public BoardHost {
public:
    void OnScoreChanged(int score) override;
    void OnBestScoreChanged(int best) override;
    int PlaySeconds() const override;
    void OnGameLost() override;
    void OnLevelCleared() override;
    void OnLevelLoadFailed(int level) override;
    void OnShotMissed() override;
    void OnGroupPopped() override;
    void OnCombo(int index) override;
    void OnShotLanded() override;
    void OnDangerRowCleared() override;
};

}  // namespace hexapop
