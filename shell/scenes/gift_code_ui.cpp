/*
 * Builds two sibling popups under one canvas: a panel where a code is typed and a panel for the
 * reply. Both follow the same path: a dim layer that carries the controller component, a fit root
 * inside it, then a titled body that holds the controls. The buttons only forward to the
 * controllers, and the controllers reach the controls through fields filled in at the end. Both
 * layers are hidden last, so the caller receives the code panel's controller while its panel is
 * inactive.
 */
#include "shell/scenes/gift_code_ui.h"

#include <memory>

#include "platform/core/world.h"
#include "platform/gfx/shapes.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_image.h"
#include "shell/art/game_assets.h"
#include "shell/giftcode/panel_gift_code.h"
#include "shell/giftcode/reply_gifocode_panel.h"
#include "shell/scenes/scene_kit.h"
#include "shell/startup/loading.h"

namespace hexapop {
namespace {

// The waiting ring of the fill indicator.
engine::SpriteRef RingSprite() {
    // The static lambda draws the ring on the first call only; later calls return the same shared
    // sprite.
    static engine::SpriteRef ring = [] {
        auto s = std::make_shared<engine::Sprite>();
        s->name = "loading_ring";
        engine::Image img = engine::MakeImage(120, 120);
        engine::FillRing(img, {60, 60}, 50, 16, engine::Color{1, 0.72f, 0.15f, 1});
        s->width = img.width;
        s->height = img.height;
        // One pixel a unit makes the 120 x 120 image match the 120 x 120 box that the "loading"
        // image gets below.
        s->pixelsPerUnit = 1;
        s->image = std::make_shared<const engine::Image>(std::move(img));
        return s;
    }();
    return ring;
}

// Returns the body object, not the title, because callers hang their controls on it. Offsets given
// with a Center anchor therefore count from the middle of this 920 x 760 box.
engine::GameObject* PanelBody(engine::World& world, engine::GameObject* fit, const char* name,
                              const char* title) {
    engine::UIImage* body = engine::CreateImage(world, fit, name, GameSprite("popup"),
                                                engine::Anchor::Center, {0, 0}, {920, 760});
    engine::Text* t = engine::CreateText(world, &body->gameObject(), "Title", title, 64,
                                         engine::Anchor::Top, {0, -90}, {700, 100});
    t->outline = true;
    t->raycastTarget = false;
    return &body->gameObject();
}

}  // namespace

PanelGiftCode* BuildGiftCodePanels(engine::World& world, engine::GameObject* canvas) {
    // The code panel.
    engine::GameObject* panel = CreateDimLayer(world, canvas, "panelGiftCode");
    auto* gift = panel->AddComponent<PanelGiftCode>();
    engine::GameObject* body = PanelBody(world, CreateFitRoot(world, panel, "GiftCodeFit", false),
                                         "GiftCodeBody", "GIFT CODE");
    engine::InputField* field =
        engine::CreateInputField(world, body, "textGiftCode", "Type your code", 32,
                                 engine::Anchor::Center, {0, 40}, {720, 130});
    field->gameObject().GetComponent<engine::UIImage>()->sprite = GameSprite("input_field");
    // Whatever Text parts the field is made of get the same size, so they stay alike.
    for (engine::Text* t : field->gameObject().GetComponentsInChildren<engine::Text>(true))
        t->fontSize = 52;
    // The click handlers hold a bare pointer to the controller, which sits on the dim layer above
    // these buttons in the same tree.
    engine::Button* submit = CreateTargetButton(world, body, "Submit", "btn_wide", "SUBMIT",
                                                {0, -200}, [gift] { gift->Submit(); });
    CreateTargetButton(world, body, "Exit", "btn_close", "", {380, 300}, [gift] { gift->Exit(); });
    // The ring has the same offset as the submit button, so it turns in that button's place.
    engine::UIImage* ring = engine::CreateImage(world, body, "loading", RingSprite(),
                                                engine::Anchor::Center, {0, -200}, {120, 120});
    ring->gameObject().AddComponent<hexapop::loading>();

    // The reply panel: a sibling, so that it stays up when a success hides the code panel.
    engine::GameObject* reply = CreateDimLayer(world, canvas, "replyPanel");
    auto* replyPanel = reply->AddComponent<ReplyGifocodePanel>();
    engine::GameObject* replyBody =
        PanelBody(world, CreateFitRoot(world, reply, "ReplyFit", false), "ReplyBody", "GIFT CODE");
    engine::UIImage* effect =
        engine::CreateImage(world, replyBody, "successEffect", GameSprite("star_on"),
                            engine::Anchor::Center, {0, 170}, {0, 0});
    effect->raycastTarget = false;
    engine::Text* txt = engine::CreateText(world, replyBody, "txtReply", "", 52,
                                           engine::Anchor::Center, {0, 20}, {780, 260});
    txt->wrap = true;
    // The server's message can be of any length: smaller, then cut, but never out of the box.
    txt->fitToBox = true;
    txt->minFontSize = 32;
    txt->raycastTarget = false;
    CreateTargetButton(world, replyBody, "BtnExitClick", "btn_wide", "OK", {0, -220},
                       [replyPanel] { replyPanel->BtnExitClick(); });

    // The code panel's controller also points into the reply panel, so the wiring waits until both
    // trees exist.
    gift->textGiftCode = field;
    gift->btnSubmit = &submit->gameObject();
    gift->loading = &ring->gameObject();
    gift->replyPanel = reply;
    gift->txtReply = txt;
    replyPanel->successEffect = &effect->gameObject();

    panel->SetActive(false);
    reply->SetActive(false);
    return gift;
}

}  // namespace hexapop
