#pragma once

#include <string>

namespace engine {
class World;
class ScriptCommands;
}  // namespace engine

namespace hexapop {

// What the command line and the release settings ask of the game.
struct GameOptions {
    std::string startScene;  // --scene: loaded at once after the boot scene's persistent objects
};

// Registers every scene, the engine systems and the game's script commands in a world.
void InstallGame(engine::World& world, engine::ScriptCommands& commands,
                 const GameOptions& options);

// Loads the boot scene (build index 0), or the boot scene's persistent objects and then
// `options.startScene`.
void StartGame(engine::World& world, const GameOptions& options);

}  // namespace hexapop
