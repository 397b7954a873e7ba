#include "platform/gfx/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length();
}

struct Bounds {
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    void Add(Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

int Floor(float v) {
    return static_cast<int>(std::floor(v));
}
int Ceil(float v) {
    return static_cast<int>(std::ceil(v));
}

// FillDistance with the distance function inlined: every shape below goes through here.
template <typename Distance>
void FillRegion(Image& image, int x0, int y0, int x1, int y1, const Distance& distance,
                const Paint& paint) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.width);
    y1 = std::min(y1, image.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float coverage = Clamp01(0.5f - distance(p));
            if (coverage <= 0) continue;
            Color c = paint.At(p.x, p.y);
            c.a *= coverage;
            BlendPixel(image, x, y, c);
        }
}

template <typename Distance>
void FillBounds(Image& image, float x0, float y0, float x1, float y1, const Distance& distance,
                const Paint& paint) {
    FillRegion(image, Floor(x0) - 1, Floor(y0) - 1, Ceil(x1) + 1, Ceil(y1) + 1, distance, paint);
}

}  // namespace

void FillDistance(Image& image, int x0, int y0, int x1, int y1,
                  const std::function<float(Vec2)>& distance, const Paint& paint) {
    FillRegion(image, x0, y0, x1, y1, distance, paint);
}

void FillCircle(Image& image, Vec2 centre, float radius, const Paint& paint) {
    FillBounds(
        image, centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [&](Vec2 p) { return (p - centre).Length() - radius; }, paint);
}

void FillRing(Image& image, Vec2 centre, float radius, float thickness, const Paint& paint) {
    float outer = radius + thickness / 2;
    FillBounds(
        image, centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer,
        [&](Vec2 p) { return std::fabs((p - centre).Length() - radius) - thickness / 2; }, paint);
}

void FillEllipse(Image& image, Vec2 centre, float radiusX, float radiusY, const Paint& paint,
                 float rotation) {
    float a = rotation * kPi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    float reach = std::max(radiusX, radiusY);
    FillBounds(
        image, centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach,
        [&](Vec2 p) {
            // Into the ellipse's own axes (screen y points down, angles turn counter-clockwise).
            Vec2 d = p - centre;
            Vec2 q{d.x * c - d.y * s, d.x * s + d.y * c};
            float k0 = std::sqrt(q.x * q.x / (radiusX * radiusX) + q.y * q.y / (radiusY * radiusY));
            float k1 = std::sqrt(q.x * q.x / (radiusX * radiusX * radiusX * radiusX) +
                                 q.y * q.y / (radiusY * radiusY * radiusY * radiusY));
            if (k1 < 1e-9f) return -std::min(radiusX, radiusY);
            return k0 * (k0 - 1.0f) / k1;
        },
        paint);
}

namespace {

// Signed distance to a rounded rectangle given by its top-left corner and size.
float RoundedRectDistance(Vec2 p, float x, float y, float width, float height, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
    float qx = std::fabs(p.x - (x + width / 2)) - (width / 2 - radius);
    float qy = std::fabs(p.y - (y + height / 2)) - (height / 2 - radius);
    float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

void FillRoundedRect(Image& image, float x, float y, float width, float height, float radius,
                     const Paint& paint) {
    FillBounds(
        image, x, y, x + width, y + height,
        [&](Vec2 p) { return RoundedRectDistance(p, x, y, width, height, radius); }, paint);
}

void StrokeRoundedRect(Image& image, float x, float y, float width, float height, float radius,
                       float thickness, const Paint& paint) {
    float h = thickness / 2;
    auto ring = [&](Vec2 p) {
        return std::fabs(RoundedRectDistance(p, x, y, width, height, radius)) - h;
    };
    // Only the bands along the four edges can be touched: top, bottom, then the two sides.
    float band = std::max(radius, 0.0f) + h + 2;
    int left = Floor(x - h) - 1, right = Ceil(x + width + h) + 1;
    int top = Floor(y - h) - 1, bottom = Ceil(y + height + h) + 1;
    int topEnd = std::min(bottom, Ceil(y + band)),
        bottomStart = std::max(topEnd, Floor(y + height - band));
    FillRegion(image, left, top, right, topEnd, ring, paint);
    FillRegion(image, left, bottomStart, right, bottom, ring, paint);
    int sideL = std::min(right, Ceil(x + band)), sideR = std::max(sideL, Floor(x + width - band));
    FillRegion(image, left, topEnd, sideL, bottomStart, ring, paint);
    FillRegion(image, sideR, topEnd, right, bottomStart, ring, paint);
}

void FillPolygon(Image& image, const Path& points, const Paint& paint) {
    if (points.size() < 3) return;
    Bounds b;
    for (Vec2 p : points) b.Add(p);
    FillBounds(
        image, b.x0, b.y0, b.x1, b.y1,
        [&](Vec2 p) {
            float best = std::numeric_limits<float>::max();
            bool inside = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                Vec2 a = points[i], c = points[j];
                best = std::min(best, SegmentDistance(p, a, c));
                if ((a.y > p.y) != (c.y > p.y) &&
                    p.x < (c.x - a.x) * (p.y - a.y) / (c.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        paint);
}

void StrokePaths(Image& image, const std::vector<Path>& paths, float width, const Paint& paint) {
    Bounds b;
    for (const Path& path : paths)
        for (Vec2 p : path) b.Add(p);
    if (b.x0 > b.x1) return;
    float reach = width / 2 + 1.5f;
    int x0 = std::max(0, Floor(b.x0 - reach)), y0 = std::max(0, Floor(b.y0 - reach));
    int x1 = std::min(image.width, Ceil(b.x1 + reach));
    int y1 = std::min(image.height, Ceil(b.y1 + reach));
    if (x0 >= x1 || y0 >= y1) return;
    int w = x1 - x0, h = y1 - y0;
    // Nearest distance to any segment, filled segment by segment over each one's own box.
    std::vector<float> field(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                             std::numeric_limits<float>::max());
    auto addSegment = [&](Vec2 a, Vec2 c) {
        int sx0 = std::max(x0, Floor(std::min(a.x, c.x) - reach));
        int sy0 = std::max(y0, Floor(std::min(a.y, c.y) - reach));
        int sx1 = std::min(x1, Ceil(std::max(a.x, c.x) + reach));
        int sy1 = std::min(y1, Ceil(std::max(a.y, c.y) + reach));
        for (int y = sy0; y < sy1; ++y)
            for (int x = sx0; x < sx1; ++x) {
                float& f = field[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) +
                                 static_cast<std::size_t>(x - x0)];
                f = std::min(f, SegmentDistance({x + 0.5f, y + 0.5f}, a, c));
            }
    };
    for (const Path& path : paths) {
        if (path.size() == 1) addSegment(path[0], path[0]);
        for (std::size_t i = 1; i < path.size(); ++i) addSegment(path[i - 1], path[i]);
    }
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float d = field[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x - x0)];
            float coverage = Clamp01(0.5f - (d - width / 2));
            if (coverage <= 0) continue;
            Color c = paint.At(x + 0.5f, y + 0.5f);
            c.a *= coverage;
            BlendPixel(image, x, y, c);
        }
}

void StrokeLine(Image& image, Vec2 from, Vec2 to, float width, const Paint& paint) {
    StrokePaths(image, {Path{from, to}}, width, paint);
}

void StrokePath(Image& image, const Path& path, float width, const Paint& paint, bool closed) {
    Path p = path;
    if (closed && !p.empty()) p.push_back(p.front());
    StrokePaths(image, {p}, width, paint);
}

void StrokeArc(Image& image, Vec2 centre, float radius, float from, float to, float width,
               const Paint& paint) {
    int segments = std::max(8, static_cast<int>(std::fabs(to - from) / 4.0f));
    StrokePaths(image, {ArcPoints(centre, radius, radius, from, to, segments)}, width, paint);
}

Vec2 PointOnCircle(Vec2 centre, float radius, float angle) {
    float a = angle * kPi / 180.0f;
    return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

Path StarPoints(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation) {
    Path path;
    for (int i = 0; i < points * 2; ++i) {
        float angle = rotation + 180.0f * static_cast<float>(i) / static_cast<float>(points);
        path.push_back(PointOnCircle(centre, i % 2 == 0 ? outerRadius : innerRadius, angle));
    }
    return path;
}

Path RegularPolygon(Vec2 centre, float radius, int sides, float rotation) {
    Path path;
    for (int i = 0; i < sides; ++i)
        path.push_back(PointOnCircle(
            centre, radius, rotation + 360.0f * static_cast<float>(i) / static_cast<float>(sides)));
    return path;
}

Path HeartPoints(Vec2 centre, float size) {
    // The classic parametric heart, x in -16..16 and y in -17..12, scaled to `size` wide.
    Path path;
    float scale = size / 34.0f;
    for (int i = 0; i < 96; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / 96.0f;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        path.push_back({centre.x + x * scale, centre.y - (y + 2.5f) * scale});
    }
    return path;
}

Path ArcPoints(Vec2 centre, float radiusX, float radiusY, float from, float to, int segments) {
    Path path;
    segments = std::max(1, segments);
    for (int i = 0; i <= segments; ++i) {
        float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments)) *
                  kPi / 180.0f;
        path.push_back({centre.x + radiusX * std::cos(a), centre.y - radiusY * std::sin(a)});
    }
    return path;
}

}  // namespace engine
