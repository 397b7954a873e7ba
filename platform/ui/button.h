#pragma once

#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace engine {

// How a button shows that it is held down.
enum class ButtonTransition { None, ColorTint, Scale };

// A UI button: runs `onClick` when a press that started on it is released over it (a drag in
// between cancels the click). While held with the pointer over it, it shows the pressed state:
// its graphic (`targetGraphic`, else the first Graphic on its object) tinted with `pressedColor`,
// or its object scaled by `pressedScale`. Not `interactable` (or under a non-interactable
// CanvasGroup): no clicks, tinted with `disabledColor`.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    UIEvent<> onClick;
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;
    Ref<Graphic> targetGraphic;

    // True while the pointer that pressed it is held and over it.
    bool pressed() const { return pressed_ && over_; }
    // Interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    // Runs the click handlers as a tap would (ignores `interactable`).
    void Press() { onClick.Invoke(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowState();
    Graphic* graphic() const;
    bool pressed_ = false, over_ = false, scaled_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
