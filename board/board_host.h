#pragma once

namespace hexapop {

// What the board tells the game scene around it, as board events, and the one thing it asks
// (the time played). The game layer implements it and installs it on `ManagerController::host`;
// the board never reaches the game's components any other way. Every hook does nothing by
// default, so a board runs without a host (tests, tools). Every call is made on the main
// thread, inside a frame, contact or pointer call.
class BoardHost {
public:
    virtual ~BoardHost() = default;

    // The host that hears nothing: what a board without one of its own talks to.
    static BoardHost& Nobody();

    // --- score
    // The running score changed (and at the start of a game).
    virtual void OnScoreChanged(int /*score*/) {}
    // The best score shown for this game changed (and at the start of a game).
    virtual void OnBestScoreChanged(int /*best*/) {}
    // Whole seconds of game time played in this game (for the stars of a cleared level).
    virtual int PlaySeconds() const { return 0; }

    // --- ends of a game
    // The field reached the bottom: a ball landed in the last row, or a new row was due while
    // the row above the last held a ball. The host shows the game over and calls back
    // `ManagerController::AniGameOver`.
    virtual void OnGameLost() {}
    // An Adventure level was cleared; its stars are stored. Called one second after the clear.
    virtual void OnLevelCleared() {}
    // The Adventure level file `level` is missing or malformed. The board has stopped play and
    // stores nothing.
    virtual void OnLevelLoadFailed(int /*level*/) {}

    // --- shots
    // A shot came to rest without popping anything (or was thrown away under the field).
    virtual void OnShotMissed() {}
    // A shot popped a group.
    virtual void OnGroupPopped() {}
    // The combo counter moved to `index` (2..8 is a streak; other values say nothing).
    virtual void OnCombo(int /*index*/) {}
    // A shot took its place in the grid.
    virtual void OnShotLanded() {}
    // After a pop, the danger row (row 14) holds no ball.
    virtual void OnDangerRowCleared() {}
};

}  // namespace hexapop
