/*
 * Turns pointer events into a pressed look and a click. The handlers and Update maintain pressed_
 * and over_, and ShowState derives the tint and scale from them, so it runs after each change and
 * once per Update.
 */
#include "platform/ui/button.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own object, so a CanvasGroup there counts too.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && !g->interactable)
            return false;
    return true;
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    over_ = true;
    ShowState();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ShowState();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Checked again because the button may have been disabled since the press.
    if (IsInteractable()) onClick.Invoke();
}

void Button::Update() {
    if (pressed_) {
        // Pressed shows only while the pointer stays over the button (or one of its children).
        over_ = false;
        // Walks up from the hovered object, so a hovered child label counts as the button. Without
        // a UISystem the button shows as released.
        if (auto* ui = world().GetSystem<UISystem>())
            for (GameObject* o = ui->hoverObject(); o;
                 o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
                if (o == &gameObject()) over_ = true;
    }
    ShowState();
}

void Button::OnDisable() {
    // Releases the press so that ShowState restores the scale.
    pressed_ = over_ = false;
    ShowState();
}

void Button::ShowState() {
    bool down = pressed();
    Graphic* g = graphic();
    if (transition == ButtonTransition::ColorTint && g) {
        g->SetTint(!IsInteractable() ? disabledColor : (down ? pressedColor : Color::White()));
    } else if (g) {
        // Scale and None still show the disabled tint.
        g->SetTint(IsInteractable() ? Color::White() : disabledColor);
    }
    if (transition == ButtonTransition::Scale) {
        Vec3& s = transform().localScale;
        // scaled_ makes the change happen once per press: 1 becomes 0.92 and stays there, instead
        // of shrinking at each Update.
        if (down && !scaled_) {
            restScale_ = s;
            s = {restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z};
            scaled_ = true;
        } else if (!down && scaled_) {
            s = restScale_;
            scaled_ = false;
        }
    }
}

}  // namespace engine
