#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class Renderer;

// Base of everything the UI draws (text, image). `color` is the colour set by game code and
// tweens; a button's pressed/disabled tint is kept apart so it never overwrites `color`.
// `raycastTarget` graphics catch the pointer (they make IsPointerOverGameObject true and are
// what clicks are routed from).
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour drawn: `color` x the button tint, alpha x the canvas-group alpha passed in.
    Color DrawColor(float groupAlpha) const;
    // Used by buttons: a multiplier shown over `color` (white = none).
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }

    RectTransform* rectTransform() const;

    // Draws the graphic into `rect` (screen pixels) with the subtree's alpha. Called by the UI
    // system while rendering.
    virtual void Draw(Renderer& renderer, const ScreenRect& rect, float groupAlpha) = 0;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
