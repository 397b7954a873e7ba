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
    p.from_ = centre;
    p.radius_ = std::max(radius, 1e-6f);
    p.squash_ = squash;
    p.stops_ = std::move(stops);
    return p;
}

Color Paint::At(float x, float y) const {
    switch (kind_) {
        case Kind::Solid:
            return color_;
        case Kind::Linear: {
            Vec2 d = to_ - from_;
            float len2 = d.x * d.x + d.y * d.y;
            float t = len2 > 0 ? ((x - from_.x) * d.x + (y - from_.y) * d.y) / len2 : 0;
            return Sample(t);
        }
        case Kind::Radial: {
            float dx = x - from_.x, dy = (y - from_.y) * squash_;
            return Sample(std::sqrt(dx * dx + dy * dy) / radius_);
        }
    }
    return color_;
}

Paint Paint::WithOpacity(float opacity) const {
    Paint p = *this;
    p.color_.a *= opacity;
    for (GradientStop& s : p.stops_) s.color.a *= opacity;
    return p;
}

Color Paint::Sample(float t) const {
    if (stops_.empty()) return {0, 0, 0, 0};
    if (t <= stops_.front().at) return stops_.front().color;
    if (t >= stops_.back().at) return stops_.back().color;
    for (std::size_t i = 1; i < stops_.size(); ++i) {
        const GradientStop& a = stops_[i - 1];
        const GradientStop& b = stops_[i];
        if (t > b.at) continue;
        float span = b.at - a.at;
        return Mix(a.color, b.color, span > 0 ? (t - a.at) / span : 1.0f);
    }
    return stops_.back().color;
}

Color Mix(Color a, Color b, float t) {
    float alpha = Lerp(a.a, b.a, t);
    if (alpha <= 1e-6f) return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 0};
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
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
}

}  // namespace engine
