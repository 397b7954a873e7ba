#include "shell/scenes/boot_scene.h"

#include "game/transition.h"
#include "platform/core/world.h"
#include "shell/scenes/scene_kit.h"
#include "shell/startup/bootstrap.h"

namespace hexapop {

void BuildBootScene(engine::World& world) {
    CreateMainCamera(world);
    // The cover must exist before Bootstrap starts; it survives every later load.
    CreateTransition(world);
    world.CreateObject("Bootstrap")->AddComponent<Bootstrap>();
}

}  // namespace hexapop
