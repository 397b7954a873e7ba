/*
 * Shared building blocks for the scenes: camera, music, world-space sprites and buttons, and
 * canvas buttons and layers. The world-space helpers build on one another, with a sprite button
 * being a sprite object plus a collider and perhaps a label child. They use sprites scaled by
 * kMenuPixelsPerUnit, while the canvas helpers take the art at its own scale. The functions return
 * the object or component they made so that the caller can add to it.
 */
#include "shell/scenes/scene_kit.h"

#include <memory>

#include "game/music_player.h"
#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_image.h"
#include "shell/art/game_assets.h"
#include "shell/fitting/screen_fitting.h"

namespace hexapop {

engine::GameObject* CreateMainCamera(engine::World& world) {
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    return cam;
}

// Returns the music player's object, not the "SceneMusic" object that is created here as well.
engine::GameObject* AddSceneMusic(engine::World& world, const std::string& loop) {
    MusicPlayer* player = CreateMusicPlayer(world);
    // The name is captured by value because the callback may run after the caller's string is
    // gone.
    world.CreateObject("SceneMusic")->AddComponent<SceneMusic>()->clipWhenReady = [loop] {
        return GameMusicWhenReady(loop);
    };
    return &player->gameObject();
}

engine::SpriteRef MenuSprite(const std::string& name) {
    engine::SpriteRef art = GameSprite(name);
    if (!art) return nullptr;
    // Works on a copy, since changing pixelsPerUnit on the sprite from GameSprite would also
    // rescale it for its other users.
    auto s = std::make_shared<engine::Sprite>(*art);
    // Art in reference pixels (1 a unit, or 0.5 for the half-size backgrounds).
    s->pixelsPerUnit = art->pixelsPerUnit * kMenuPixelsPerUnit;
    return s;
}

engine::SpriteRef LabelSprite(const std::string& text, int referencePixels) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = "label:" + text;
    s->image = engine::FontCache::Render(text, referencePixels, 0);
    // If no image was rendered, the sprite is still returned, just without an image or a size
    // taken from one.
    if (s->image) {
        s->width = s->image->width;
        s->height = s->image->height;
    }
    s->pixelsPerUnit = kMenuPixelsPerUnit;
    return s;
}

engine::GameObject* CreateSpriteObject(engine::World& world, engine::GameObject* parent,
                                       const std::string& name, const engine::SpriteRef& sprite,
                                       engine::Vec2 position, int sortingOrder) {
    engine::GameObject* o = world.CreateObject(name, parent);
    o->transform().localPosition = {position.x, position.y, 0};
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = sortingOrder;
    return o;
}

engine::GameObject* CreateSpriteButton(engine::World& world, engine::GameObject* parent,
                                       const std::string& name, const engine::SpriteRef& sprite,
                                       engine::Vec2 position, int sortingOrder,
                                       const std::string& label) {
    engine::GameObject* o = CreateSpriteObject(world, parent, name, sprite, position, sortingOrder);
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    // The box takes the sprite's world size, so the clickable area follows the art; without a
    // sprite it keeps the collider's default size.
    if (sprite) box->SetSize(sprite->worldSize());
    if (!label.empty()) {
        // Wide buttons carry an icon disc at their left end; the label goes in the rest.
        bool wide = sprite && sprite->width > 2 * sprite->height;
        // The shift is a share of the height, as a disc would be: a wide button 2 units high moves
        // its label 0.9 to the right. The label is a child, so dx counts from the button's centre,
        // and the higher sorting order draws it over the face.
        float dx = wide ? sprite->worldSize().y * 0.45f : 0.0f;
        CreateSpriteObject(world, o, "Label", LabelSprite(label, 64), {dx, 0}, sortingOrder + 1);
    }
    return o;
}

engine::Button* CreateTargetButton(engine::World& world, engine::GameObject* parent,
                                   const std::string& target, const std::string& spriteName,
                                   const std::string& label, engine::Vec2 offset,
                                   std::function<void()> onClick) {
    // Art sets the button's size in reference units: 300 pixels at 0.5 pixels a unit become 600.
    // Missing art falls back to 300 x 120, so the button still has an area to click.
    engine::SpriteRef sprite = GameSprite(spriteName);
    engine::Vec2 size = sprite ? engine::Vec2{sprite->width / sprite->pixelsPerUnit,
                                              sprite->height / sprite->pixelsPerUnit}
                               : engine::Vec2{300, 120};
    engine::Button* b = engine::CreateButton(world, parent, target, sprite, "",
                                             engine::Anchor::Center, offset, size);
    b->onClick.AddListener(std::move(onClick));
    if (!label.empty()) {
        // Wide buttons carry an icon disc at their left end (all but the plain "btn_wide").
        bool wide = size.x > 2 * size.y && spriteName != "btn_wide";
        engine::Text* t =
            engine::CreateText(world, &b->gameObject(), "Text", label, size.y * 0.3f,
                               engine::Anchor::Stretch, {wide ? size.y * 0.45f : 0.0f, 0}, {0, 0});
        // The label covers the button, so it is taken out of raycasts to let clicks reach the
        // button itself.
        t->raycastTarget = false;
        t->outline = true;
    }
    return b;
}

engine::GameObject* CreateDimLayer(engine::World& world, engine::GameObject* parent,
                                   const std::string& name) {
    // With no sprite, the image is a plain fill of 60% black stretched over the parent. Its
    // raycastTarget is left as created, unlike the labels above.
    engine::UIImage* dim =
        engine::CreateImage(world, parent, name, nullptr, engine::Anchor::Stretch, {0, 0}, {0, 0});
    dim->color = {0, 0, 0, 0.6f};
    return &dim->gameObject();
}

engine::GameObject* CreateFitRoot(engine::World& world, engine::GameObject* parent,
                                  const std::string& name, bool log) {
    engine::GameObject* o = world.CreateObject(name, parent);
    // The stretched RectTransform goes on before the fitting is attached, so the fitting starts
    // with an object that already spans its parent.
    o->AddComponent<engine::RectTransform>()->SetAnchor(engine::Anchor::Stretch);
    AttachCanvasFitting(*o, log);
    return o;
}

}  // namespace hexapop
