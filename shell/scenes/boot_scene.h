#pragma once

namespace engine {
class World;
}

namespace hexapop {

// The boot scene (build index 0): a camera, `Bootstrap` and the persistent `Transition`.
void BuildBootScene(engine::World& world);

}  // namespace hexapop
