#pragma once

#include <vector>

#include "platform/core/math.h"

namespace engine {

// One colour of a gradient at a position 0..1 along it.
struct GradientStop {
    float at = 0;
    Color color;
};

// What a shape is filled with: one colour, or a linear or radial gradient in pixel coordinates.
// Gradients clamp at both ends; a stop that fades to transparent keeps its hue.
class Paint {
public:
    enum class Kind { Solid, Linear, Radial };

    Paint() = default;
    Paint(Color color) : kind_(Kind::Solid), color_(color) {}  // NOLINT: a colour is a paint
    static Paint Solid(Color color) { return Paint(color); }
    // Runs from `from` (position 0) to `to` (position 1).
    static Paint Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
    // Position 0 at `centre`, 1 at distance `radius`; `squash` scales the vertical distance
    // (above 1 makes an ellipse flatter than it is wide).
    static Paint Radial(Vec2 centre, float radius, std::vector<GradientStop> stops,
                        float squash = 1.0f);

    // This paint with every colour's alpha multiplied by `opacity`.
    Paint WithOpacity(float opacity) const;

    Kind kind() const { return kind_; }
    Color color() const { return color_; }
    // Linear: the start and the end; radial: the centre (twice).
    Vec2 from() const { return from_; }
    Vec2 to() const { return to_; }
    float radius() const { return radius_; }
    float squash() const { return squash_; }
    const std::vector<GradientStop>& stops() const { return stops_; }

private:
    Kind kind_ = Kind::Solid;
    Color color_{0, 0, 0, 0};
    Vec2 from_, to_;
    float radius_ = 1, squash_ = 1;
    std::vector<GradientStop> stops_;
};

// Mixes two colours: t = 0 gives a, 1 gives b (alpha mixed too).
Color Mix(Color a, Color b, float t);
// The colour with its red, green and blue scaled by `factor` (below 1 darkens), alpha kept.
Color Shade(Color color, float factor);
// The colour with its alpha replaced.
Color WithAlpha(Color color, float alpha);
// A colour from 0xRRGGBB and an alpha.
Color Hex(unsigned rgb, float alpha = 1.0f);

}  // namespace engine
