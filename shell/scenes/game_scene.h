#pragma once

namespace engine {
class World;
}

namespace hexapop {

// Builds "GameScenes": the camera, the background, the board (BuildBoard) and everything around
// it: the top bar, the panels overlay, the danger line, the bird, the sounds, the bonus badges'
// timers and the pop effects' return to the pool. Creates the persistent fade cover when the
// scene is entered without one (started directly with --scene GameScenes).
void BuildGameScene(engine::World& world);

// Asks the window to resample the game's backgrounds ahead to the size this screen shows them
// at, so that a game's first frame does not stop to (see engine::Renderer::ResampleAhead).
void RequestGameBackgroundsAhead();

// Registers "GameScenes" and "GamePlay1" (the older game-over buttons' scene, which plays the
// same game: an alias of "GameScenes").
void RegisterGameScenes(engine::World& world, int gameSceneIndex = 3, int gamePlay1Index = 5);

}  // namespace hexapop
