/*
 * Builds gradient paints and does colour arithmetic on straight alpha, returning new values and
 * leaving the caller's paints and colours unchanged.
 */
#include "platform/gfx/paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.from_ = from;
    p.to_ = to;
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::Radial(Vec2 centre, float radius, std::vector<GradientStop> stops, float squash) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.from_ = p.to_ = centre;
    // A zero or negative radius becomes tiny but positive, so distance over radius stays finite.
    p.radius_ = std::max(radius, 1e-6f);
    p.squash_ = squash;
    p.stops_ = std::move(stops);
    return p;
}

Paint Paint::WithOpacity(float opacity) const {
    Paint p = *this;
    p.color_.a *= opacity;
    for (GradientStop& s : p.stops_) s.color.a *= opacity;
    return p;
}

Color Mix(Color a, Color b, float t) {
    float alpha = Lerp(a.a, b.a, t);
    // Near zero alpha the division below would blow up, so the channels mix unweighted.
    if (alpha <= 1e-6f) return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 0};
    // Weighting by alpha keeps hues clean: opaque red and fully transparent blue at t = 0.5 give
    // pure red at alpha 0.5.
    return {Lerp(a.r * a.a, b.r * b.a, t) / alpha, Lerp(a.g * a.a, b.g * b.a, t) / alpha,
            Lerp(a.b * a.a, b.b * b.a, t) / alpha, alpha};
}

Color Shade(Color color, float factor) {
    return {Clamp01(color.r * factor), Clamp01(color.g * factor), Clamp01(color.b * factor),
            color.a};
}

Color WithAlpha(Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

Color Hex(unsigned rgb, float alpha) {
    // Bits above the low 24 are ignored.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

}  // namespace engine
