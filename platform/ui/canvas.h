#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// The root of a screen-space UI: its rectangle is the whole screen, its UI children lay out in
// reference pixels scaled by screen height / `referenceHeight`. Canvases are drawn over the world
// in `sortingOrder` (then creation order); inside one canvas, in hierarchy order (later children
// on top). Adding a canvas installs the UI event system in its world if it is missing.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    float referenceWidth = 1080.0f;
    float referenceHeight = 1920.0f;
    // On screens narrower than the reference shape, scale by width instead, so that a layout
    // made for the reference width stays on screen (the game's bars and panels).
    bool fitWidthWhenNarrow = false;

    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // The whole screen in pixels.
    Rect screenRect() const;

    void Awake() override;
};

// Fades and blocks a whole UI subtree: `alpha` multiplies the alpha of every graphic below it
// (the animation player's fades write it); `interactable` false stops buttons and input fields
// below it; `blocksRaycasts` false lets the pointer pass through.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the drawing and the pointer hits of its children to its own rectangle (a scroll view's
// viewport).
class RectMask2D : public Component {};

}  // namespace engine
