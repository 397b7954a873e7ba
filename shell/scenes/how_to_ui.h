#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace hexapop {

class HowToPanel;

// The how-to page over a home screen's canvas: the rules in eight lines, each with a picture,
// and the buttons that close it ("HowToClose", "HowToExit"). Hidden until shown.
HowToPanel* BuildHowTo(engine::World& world, engine::GameObject* canvas);

}  // namespace hexapop
