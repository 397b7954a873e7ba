#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace engine {
class World;
class GameObject;
class Button;
class Text;
}  // namespace engine

namespace hexapop {

// Shared pieces of the menu scene builders.

// World units per 1080 reference pixels on the menu cameras (see AttachMenuCameraFitting).
inline constexpr float kMenuPixelsPerUnit = 150.0f;

// The scene's "Main Camera" (tagged "MainCamera", orthographic, at z = -10).
engine::GameObject* CreateMainCamera(engine::World& world);
// The scene's music loop (see game_music.h), played by the persistent music player (made here
// if it does not exist yet) when the scene starts. Returns the player's object.
engine::GameObject* AddSceneMusic(engine::World& world, const std::string& loop);
// A game sprite for the world at menu scale: its reference pixels at kMenuPixelsPerUnit.
engine::SpriteRef MenuSprite(const std::string& name);
// A white text picture for the world at menu scale (tint it with the renderer's colour).
engine::SpriteRef LabelSprite(const std::string& text, int referencePixels);

// A sprite button: `sprite` at `position` with a box collider of its size, drawn at
// `sortingOrder`, with an optional label just above it in the draw order.
engine::GameObject* CreateSpriteButton(engine::World& world, engine::GameObject* parent,
                                       const std::string& name, const engine::SpriteRef& sprite,
                                       engine::Vec2 position, int sortingOrder,
                                       const std::string& label = "");
// A plain sprite object (no collider).
engine::GameObject* CreateSpriteObject(engine::World& world, engine::GameObject* parent,
                                       const std::string& name, const engine::SpriteRef& sprite,
                                       engine::Vec2 position, int sortingOrder);

// A canvas button named after its click target, calling `onClick`; `label` is written right of
// the button's icon disc on wide buttons, centred on the others.
engine::Button* CreateTargetButton(engine::World& world, engine::GameObject* parent,
                                   const std::string& target, const std::string& spriteName,
                                   const std::string& label, engine::Vec2 offset,
                                   std::function<void()> onClick);
// A full-screen, click-catching dim layer (an inactive panel's root) and, inside it, a
// stretched layout root fitted to the screen's aspect bracket.
engine::GameObject* CreateDimLayer(engine::World& world, engine::GameObject* parent,
                                   const std::string& name);
engine::GameObject* CreateFitRoot(engine::World& world, engine::GameObject* parent,
                                  const std::string& name, bool log);

}  // namespace hexapop
