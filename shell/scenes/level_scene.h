#pragma once

namespace engine {
class World;
}

namespace hexapop {

// Builds "Level", the Adventure level map: 45 level buttons on three pages of a paged scroll
// view, and a back button to the home screen.
void BuildLevelScene(engine::World& world);

// Registers "Level".
void RegisterLevelScene(engine::World& world, int buildIndex = 4);

}  // namespace hexapop
