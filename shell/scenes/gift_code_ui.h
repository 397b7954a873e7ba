#pragma once

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace hexapop {

class PanelGiftCode;

// Builds the gift-code panel ("panelGiftCode", hidden) and its reply panel ("replyPanel",
// hidden, a sibling drawn above it) under `canvas`, every field wired.
PanelGiftCode* BuildGiftCodePanels(engine::World& world, engine::GameObject* canvas);

}  // namespace hexapop
