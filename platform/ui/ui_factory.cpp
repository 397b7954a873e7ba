/*
 * Assembles ready-to-use UI objects from a World, a parent and layout values. MakeElement attaches
 * the RectTransform before any graphic; CreateImage builds on it, and the button and input field
 * build on CreateImage, adding text children stretched over the face. The scroll view pairs a
 * masked viewport with a separate content rectangle. Each helper links its parts together before
 * returning the main component.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

namespace engine {
namespace {

GameObject* MakeElement(World& world, GameObject* parent, const std::string& name, Anchor anchor,
                        Vec2 offset, Vec2 size) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Set(anchor, offset, size);
    return o;
}

}  // namespace

Canvas* CreateCanvas(World& world, const std::string& name, int sortingOrder) {
    // Created without a parent, so IsRootCanvas holds and elements below it resolve their layout
    // from it.
    GameObject* o = world.CreateObject(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

Text* CreateText(World& world, GameObject* parent, const std::string& name, const std::string& text,
                 float fontSize, Anchor anchor, Vec2 offset, Vec2 size) {
    auto* t = MakeElement(world, parent, name, anchor, offset, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    return t;
}

UIImage* CreateImage(World& world, GameObject* parent, const std::string& name, SpriteRef sprite,
                     Anchor anchor, Vec2 offset, Vec2 size) {
    auto* img = MakeElement(world, parent, name, anchor, offset, size)->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    // A zero size asks for the sprite's own size, except under Stretch, where zero means filling
    // the parent exactly. With a null sprite the size stays zero.
    if (size.x == 0 && size.y == 0 && anchor != Anchor::Stretch) img->SetNativeSize();
    return img;
}

Button* CreateButton(World& world, GameObject* parent, const std::string& name, SpriteRef sprite,
                     const std::string& label, Anchor anchor, Vec2 offset, Vec2 size) {
    UIImage* face = CreateImage(world, parent, name, std::move(sprite), anchor, offset, size);
    GameObject* o = &face->gameObject();
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = face;
    if (!label.empty()) {
        // The label is 45% of the requested height, so a button 100 high gets size 45. A zero
        // height, as with a natively sized face, falls back to 40 because the argument is read,
        // not the resulting size.
        Text* t = CreateText(world, o, "Text", label, size.y > 0 ? size.y * 0.45f : 40.0f,
                             Anchor::Stretch, {0, 0}, {0, 0});
        // The label covers the whole face, so it is left out of pointer targeting to let the face
        // take the press.
        t->raycastTarget = false;
    }
    return b;
}

InputField* CreateInputField(World& world, GameObject* parent, const std::string& name,
                             const std::string& placeholder, int characterLimit, Anchor anchor,
                             Vec2 offset, Vec2 size) {
    UIImage* bg = CreateImage(world, parent, name, nullptr, anchor, offset, size);
    GameObject* o = &bg->gameObject();
    auto* f = o->AddComponent<InputField>();
    f->characterLimit = characterLimit;
    float fs = size.y > 0 ? size.y * 0.5f : 40.0f;
    // Added to the stretched width, -40 leaves a margin of 20 on each side: a field 400 wide gives
    // a text box of 360. The typed text below uses the same box, size and alignment, so it appears
    // where the placeholder stood.
    Text* ph =
        CreateText(world, o, "Placeholder", placeholder, fs, Anchor::Stretch, {0, 0}, {-40, 0});
    ph->color = {0.5f, 0.5f, 0.5f, 1};
    ph->alignment = TextAlign::Left;
    ph->raycastTarget = false;
    Text* tx = CreateText(world, o, "Text", "", fs, Anchor::Stretch, {0, 0}, {-40, 0});
    tx->color = {0.1f, 0.1f, 0.1f, 1};
    tx->alignment = TextAlign::Left;
    tx->raycastTarget = false;
    f->textComponent = tx;
    f->placeholder = ph;
    return f;
}

ScrollRect* CreateScrollView(World& world, GameObject* parent, const std::string& name,
                             Anchor anchor, Vec2 offset, Vec2 size, Vec2 contentSize) {
    GameObject* view = MakeElement(world, parent, name, anchor, offset, size);
    // A clear image makes the whole viewport catch drags, also between the pages.
    view->AddComponent<UIImage>()->color = Color::Clear();
    view->AddComponent<RectMask2D>();
    auto* sr = view->AddComponent<ScrollRect>();
    GameObject* content = world.CreateObject("Content", view);
    auto* rt = content->AddComponent<RectTransform>();
    // Anchor and pivot at the middle of the left edge make position 0 line up the content's left
    // side with the viewport's; scrolling towards later pages makes x negative. Equal anchors also
    // make contentSize the real size.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0.5f};
    rt->sizeDelta = contentSize;
    // Without this link the drag handlers of ScrollRect return early and nothing moves.
    sr->content = rt;
    return sr;
}

}  // namespace engine
