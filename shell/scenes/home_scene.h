#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace hexapop {

// "Home" with the front end the settings choose (canvas by default, sprite with `--home sprite`).
void BuildHomeScene(engine::World& world);
// "Home" with canvas buttons: HomeController, the Time Rush difficulty panel with its
// SelectLevelControler, the gift-code panels.
void BuildCanvasHomeScene(engine::World& world);
// "Home" with sprite buttons: HomeAction buttons and the ActiomPopupSetting popup.
void BuildSpriteHomeScene(engine::World& world);
// The sprites the home screen shows at once, in the order it asks for them: what start-up
// paints first.
const std::vector<std::string>& HomeSceneArt();
// "SelectLevel": the sprite difficulty screen (ActionTimeRush buttons).
void BuildSelectLevelScene(engine::World& world);

}  // namespace hexapop
