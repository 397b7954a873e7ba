#pragma once

namespace hexapop {

// The scene names the game loads by name.
struct Define {
    static constexpr const char* HomeScene = "Home";
    static constexpr const char* LevelScene = "Level";
    static constexpr const char* GameScene = "GameScenes";
};

}  // namespace hexapop
