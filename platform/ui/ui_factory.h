#pragma once

#include <string>

#include "platform/render/sprite.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class Text;
class UIImage;
class Button;
class InputField;
class ScrollRect;

// Helpers for scene builders: each creates a named UI object under `parent`, with a
// RectTransform set from `anchor`, `offset` and `size` (reference pixels), and the component(s)
// named. They return the main component; its object is `->gameObject()`.

// A screen-space canvas (no parent).
Canvas* CreateCanvas(World& world, const std::string& name, int sortingOrder = 0);
// A text element.
Text* CreateText(World& world, GameObject* parent, const std::string& name, const std::string& text,
                 float fontSize, Anchor anchor, Vec2 offset, Vec2 size);
// An image element; size from the sprite when `size` is (0, 0).
UIImage* CreateImage(World& world, GameObject* parent, const std::string& name, SpriteRef sprite,
                     Anchor anchor, Vec2 offset, Vec2 size = {0, 0});
// A button: an image face and, when `label` is not empty, a child text "Text" filling it.
Button* CreateButton(World& world, GameObject* parent, const std::string& name, SpriteRef sprite,
                     const std::string& label, Anchor anchor, Vec2 offset, Vec2 size);
// An input field: a background image, a child "Text" and a child "Placeholder" text.
InputField* CreateInputField(World& world, GameObject* parent, const std::string& name,
                             const std::string& placeholder, int characterLimit, Anchor anchor,
                             Vec2 offset, Vec2 size);
// A scroll view with a masked viewport and a child "Content" rectangle anchored at its left
// edge, `contentSize` big; pages go under `->content`.
ScrollRect* CreateScrollView(World& world, GameObject* parent, const std::string& name,
                             Anchor anchor, Vec2 offset, Vec2 size, Vec2 contentSize);

}  // namespace engine
