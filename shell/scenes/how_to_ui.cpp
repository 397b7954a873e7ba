/*
 * Builds the rules page as a hidden layer below a holder object that stays active. A table
 * supplies a sprite name and a sentence for each row, and one loop turns the table into pictures
 * and texts from top to bottom. Both close buttons share one handler, which goes through the
 * HowToPanel on the holder.
 */
#include "shell/scenes/how_to_ui.h"

#include <algorithm>
#include <string>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_image.h"
#include "shell/art/game_assets.h"
#include "shell/home/how_to_panel.h"
#include "shell/scenes/scene_kit.h"

namespace hexapop {
namespace {

// One rule: its picture and its line.
struct Rule {
    const char* sprite;
    const char* text;
};

// Table order is the order on the page, and the sprite name also becomes part of the picture's
// object name.
constexpr Rule kRules[] = {
    {"launcher", "Aim: drag, hover the mouse or hold Left / Right. Release, Up or Enter fires."},
    {"btn_swap", "Swap the two waiting balls with the swap button or Space."},
    {"ball0", "Three or more touching balls of one colour pop."},
    {"ball2", "Balls no longer hanging from the top fall away: a point each."},
    {"ball4", "The field creeps down. In Arcade and Time Rush new rows push in at the top."},
    {"line_danger", "Keep the balls off the danger line above the launcher."},
    {"bird", "Hit the bird before it drops a new colour into the field."},
    {"badge_x2", "x2, x3 and x4 badges multiply your points for 30 seconds."},
};

// The picture's size inside a 150 x 110 box, keeping its shape (thin ones stay visible).
engine::Vec2 PictureSize(const engine::SpriteRef& sprite) {
    const float boxW = 150, boxH = 110;
    // Missing or empty art gets a 110 x 110 square, which also keeps the division below away from
    // a zero height.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return {boxH, boxH};
    float aspect = float(sprite->width) / float(sprite->height);
    // The box's own aspect is about 1.36. A square sprite is limited by height and becomes 110 x
    // 110; a 600 x 30 one is limited by width and would be 7.5 high, so the floor makes it 150 x
    // 14.
    if (aspect > boxW / boxH) return {boxW, std::max(14.0f, boxW / aspect)};
    return {boxH * aspect, boxH};
}

}  // namespace

HowToPanel* BuildHowTo(engine::World& world, engine::GameObject* canvas) {
    engine::GameObject* holder = world.CreateObject("HowToHolder", canvas);
    holder->AddComponent<engine::RectTransform>()->SetAnchor(engine::Anchor::Stretch);
    auto* howTo = holder->AddComponent<HowToPanel>();

    engine::GameObject* page = CreateDimLayer(world, holder, "HowTo");
    engine::GameObject* fit = CreateFitRoot(world, page, "HowToFit", false);
    engine::UIImage* body = engine::CreateImage(world, fit, "HowToBody", GameSprite("panel"),
                                                engine::Anchor::Center, {0, 0}, {960, 1620});
    engine::GameObject* b = &body->gameObject();
    engine::Text* title = engine::CreateText(world, b, "Title", "HOW TO PLAY", 72,
                                             engine::Anchor::Top, {0, -90}, {800, 110});
    title->outline = true;
    title->raycastTarget = false;

    // Rows start at 530 and step down by 145, so the eighth sits at -485, above the "GOT IT"
    // button at -690. A further rule would land at -630 and crowd that button.
    float y = 530;
    for (const Rule& rule : kRules) {
        engine::SpriteRef sprite = GameSprite(rule.sprite);
        engine::UIImage* picture =
            engine::CreateImage(world, b, std::string("Rule_") + rule.sprite, sprite,
                                engine::Anchor::Center, {-350, y}, PictureSize(sprite));
        picture->raycastTarget = false;
        // The text spans x from -265 to 415, just right of the picture column, which ends at -275.
        engine::Text* line = engine::CreateText(world, b, "RuleText", rule.text, 36,
                                                engine::Anchor::Center, {75, y}, {680, 140});
        line->alignment = engine::TextAlign::Left;
        line->wrap = true;
        line->raycastTarget = false;
        y -= 145;
    }

    // The handler holds a Ref and asks it for the panel at each click, doing nothing when it gives
    // null.
    engine::Ref<HowToPanel> ref(howTo);
    auto close = [ref] {
        if (HowToPanel* h = ref.get()) h->Close();
    };
    CreateTargetButton(world, b, "HowToClose", "btn_wide", "GOT IT", {0, -690}, close);
    CreateTargetButton(world, b, "HowToExit", "btn_close", "", {400, 730}, close);

    // The component sits on the holder and only the page is switched off, so hiding the page
    // leaves the component's own object active.
    howTo->panel = page;
    page->SetActive(false);
    return howTo;
}

}  // namespace hexapop
