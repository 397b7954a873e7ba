#include "shell/game_app.h"

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/runtime/script.h"

namespace hexapop {

void InstallGame(engine::World& world, engine::ScriptCommands&, const GameOptions&) {
    world.RegisterScene("Boot", 0, [](engine::World& w) {
        engine::GameObject* cam = w.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>()->orthographicSize = 4.5f;
    });
}

void StartGame(engine::World& world, const GameOptions& options) {
    world.LoadSceneNow("Boot");
    if (!options.startScene.empty()) world.LoadSceneNow(options.startScene);
}

}  // namespace hexapop
