#include "shell/scenes/home_scene.h"

#include "shell/shell_settings.h"

namespace hexapop {

void BuildHomeScene(engine::World& world) {
    if (ShellSettings::Current().home == HomeFrontEnd::Sprite) {
        BuildSpriteHomeScene(world);
    } else {
        BuildCanvasHomeScene(world);
    }
}

}  // namespace hexapop
