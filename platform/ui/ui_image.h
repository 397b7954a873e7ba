#pragma once

#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

// A float that always holds a value in 0..1: assignments are clamped.
class Fraction01 {
public:
    Fraction01(float v = 1.0f) : v_(Clamp01(v)) {}
    Fraction01& operator=(float v) {
        v_ = Clamp01(v);
        return *this;
    }
    operator float() const { return v_; }

private:
    float v_;
};

// How a UI image is drawn: whole ("simple") or partly, as a clock-hand sweep ("filled").
enum class ImageType { Simple, Filled };

// A UI image: a sprite stretched over the element's rectangle and tinted with `color` (a plain
// colour rectangle when there is no sprite). In Filled mode only a radial 360 sweep from the top
// is drawn, covering `fillAmount` (clamped to 0..1) of the turn, clockwise or counter-clockwise.
class UIImage : public Graphic {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    Fraction01 fillAmount = 1.0f;
    bool fillClockwise = true;

    // Sizes the element to the sprite's pixel size (in reference pixels); nothing without one.
    void SetNativeSize();

    void Draw(Renderer& renderer, const ScreenRect& rect, float groupAlpha) override;
};

// The outline of a radial 360 fill of `rect` (screen pixels, y down) starting at the top centre:
// the centre point first, then the boundary points of the swept part in sweep order (rectangle
// corners included). `amount` is clamped to 0..1; fewer than 3 points means nothing to draw.
std::vector<Vec2> RadialFillPolygon(const ScreenRect& rect, float amount, bool clockwise);

}  // namespace engine
