/*
 * Gathers the rectangles of what the world shows and tests them for layout faults. ShownLayout
 * walks the UI graphics in the order they are given, clips each to its mask and starts its list
 * afresh at a full-screen image that takes the pointer; sprite buttons go in front unless such an
 * image covers them. LayoutProblems then holds each item against the screen and its own box, and
 * each pair of buttons against each other. Nothing is kept between calls.
 */
#include "platform/runtime/layout_check.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace engine {
namespace {

// Rectangles that do not meet give a width or height of 0, never a negative one: spans 0 to 10 and
// 15 to 20 would give 10 - 15 = -5, which becomes 0. Callers test the size to tell whether
// anything is left.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The slack applies to each edge separately, so with a slack of 1 an inner rectangle may stick out
// by 1 pixel on both sides at once.
bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

std::string Describe(const LayoutItem& item) {
    // Indexed by the value of LayoutItem::Kind, so the order here must follow the enum's.
    static const char* kinds[] = {"button", "text", "image"};
    char box[96];
    std::snprintf(box, sizeof box, " at (%.0f, %.0f) size %.0f x %.0f", item.rect.x, item.rect.y,
                  item.rect.width, item.rect.height);
    return std::string(kinds[int(item.kind)]) + " '" + item.name + "'" + box;
}

// A sprite with a box collider and a behaviour of its own to take the presses (the world's
// kind of button); a bare sprite with a collider is scenery the physics uses (an edge, a wall).
bool IsSpriteButton(const GameObject& o) {
    for (auto& c : o.components()) {
        Component* comp = c.get();
        if (!dynamic_cast<SpriteRenderer*>(comp) && !dynamic_cast<Collider2D*>(comp) &&
            !dynamic_cast<Rigidbody2D*>(comp))
            return true;
    }
    return false;
}

void AddSpriteButtons(World& world, std::vector<LayoutItem>& out) {
    Camera* cam = world.mainCamera();
    // Without a main camera there is no way to place sprites on the screen, so none are listed.
    if (!cam) return;
    for (GameObject* o : world.AllObjects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        auto* box = o->GetComponent<BoxCollider2D>();
        auto* sprite = o->GetComponent<SpriteRenderer>();
        if (!box || !box->isActiveAndEnabled() || box->isTrigger() || !sprite ||
            !sprite->isActiveAndEnabled() || !sprite->sprite || !IsSpriteButton(*o))
            continue;
        // A mirrored object has a negative scale; the absolute value keeps the half sizes
        // positive.
        Vec3 scale = o->transform().lossyScale();
        Vec2 half{box->size().x * std::abs(scale.x) / 2, box->size().y * std::abs(scale.y) / 2};
        Vec2 c = box->worldCenter();
        Vec2 a = cam->WorldToScreenPoint(Vec3(Vec2{c.x - half.x, c.y - half.y}));
        Vec2 b = cam->WorldToScreenPoint(Vec3(Vec2{c.x + half.x, c.y + half.y}));
        // Opposite corners in the world may change order on the screen, where y grows downwards,
        // so the smaller coordinate is taken as the origin and the size is made positive.
        Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        out.push_back({LayoutItem::Kind::Button, o->name, r, r});
    }
}

}  // namespace

std::vector<LayoutItem> ShownLayout(World& world) {
    std::vector<LayoutItem> out;
    const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    bool spriteButtonsCovered = false;  // the world is drawn under every canvas
    if (auto* ui = world.GetSystem<UISystem>()) {
        for (const UISystem::ShownGraphic& g : ui->ShownGraphics()) {
            GameObject& o = g.graphic->gameObject();
            if (!o.activeInHierarchy() || g.graphic->DrawColor(g.alpha).a <= 0.01f) continue;
            auto visible = [&](Rect r) { return g.clipped ? Intersect(r, g.clip) : r; };
            Rect rect = visible(g.rect);
            if (rect.width <= 0 || rect.height <= 0) continue;
            if (auto* text = dynamic_cast<Text*>(g.graphic)) {
                // The glyphs are clipped by the mask but the box is kept whole, so text that a
                // mask cuts short is not taken for text that spills.
                Rect glyphs = text->GlyphRect(g.rect);
                if (glyphs.width <= 0) continue;
                out.push_back({LayoutItem::Kind::Text, o.name, visible(glyphs), g.rect});
            } else if (dynamic_cast<UIImage*>(g.graphic)) {
                // The arguments are this way round on purpose: the screen has to lie inside the
                // image, give or take a pixel. The unclipped rectangle is the one tested.
                if (Inside(screen, g.rect, 1.0f)) {
                    // A background, or a cover that takes the pointer: what lies under a cover
                    // can be neither seen whole nor pressed, so only what is over it counts.
                    if (g.graphic->raycastTarget) {
                        // Dropping everything gathered so far relies on the graphics coming back
                        // to front.
                        out.clear();
                        spriteButtonsCovered = true;
                    }
                    // This also passes over the button test below, so a button as large as the
                    // screen is not listed.
                    continue;
                }
                out.push_back({LayoutItem::Kind::Image, o.name, rect, rect});
            }
            // One object can give two items, its image or text and then its button. Only the
            // graphic that GetComponent returns adds the button, so an object with several
            // graphics does not list it twice and report it as overlapping itself.
            auto* button = o.GetComponent<Button>();
            if (button && button->isActiveAndEnabled() && g.graphic == o.GetComponent<Graphic>())
                out.push_back({LayoutItem::Kind::Button, o.name, rect, rect});
        }
    }
    if (!spriteButtonsCovered) {
        std::vector<LayoutItem> sprites;
        AddSpriteButtons(world, sprites);
        // Put at the front to keep the list back to front, as the world lies under the canvases.
        out.insert(out.begin(), sprites.begin(), sprites.end());
    }
    return out;
}

std::vector<std::string> LayoutProblems(World& world, Vec2 screenSize, float slack) {
    std::vector<std::string> problems;

    const Rect screen{0, 0, screenSize.x, screenSize.y};
    std::vector<LayoutItem> items = ShownLayout(world);
    for (const LayoutItem& item : items) {
        if (!Inside(item.rect, screen, slack))
            problems.push_back(Describe(item) + " is off screen");
        // Only text can fail this, since the other kinds have the same rectangle for both. With a
        // slack of 1, glyphs 103 wide starting at the left edge of a box 100 wide are reported.
        if (!Inside(item.rect, item.box, slack))
            problems.push_back(Describe(item) + " spills out of its box");
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != LayoutItem::Kind::Button) continue;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (items[j].kind != LayoutItem::Kind::Button) continue;
            Rect both = Intersect(items[i].rect, items[j].rect);
            // The shared area must exceed the slack both ways, so buttons that merely touch pass:
            // spans 0 to 100 and 99 to 199 share 1 pixel, which a slack of 1 allows.
            if (both.width > slack && both.height > slack)
                problems.push_back(Describe(items[i]) + " overlaps " + Describe(items[j]));
        }
    }
    return problems;
}

}  // namespace engine
