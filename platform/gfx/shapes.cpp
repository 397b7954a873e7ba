#include "platform/gfx/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/cairo_target.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

double Radians(float degrees) {
    return double(degrees) * kPi / 180.0;
}

void AddPath(cairo_t* cr, const Path& path, bool closed) {
    if (path.empty()) return;
    cairo_move_to(cr, path[0].x, path[0].y);
    // A lone point is a zero-length segment, which round caps draw as a dot.
    if (path.size() == 1) cairo_line_to(cr, path[0].x, path[0].y);
    for (std::size_t i = 1; i < path.size(); ++i) cairo_line_to(cr, path[i].x, path[i].y);
    if (closed) cairo_close_path(cr);
}

void AddRoundedRect(cairo_t* cr, float x, float y, float width, float height, float radius) {
    double r = std::clamp(radius, 0.0f, std::min(width, height) / 2);
    if (r <= 0) {
        cairo_rectangle(cr, x, y, width, height);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + height - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Keeps what follows to the whole pixels of the user-space box (x0, y0)-(x1, y1): the bounds of
// a group pushed after it. Call inside a cairo_save.
void ClipToBox(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_matrix_t units;
    cairo_get_matrix(cr, &units);
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, std::floor(std::min(x0, x1)), std::floor(std::min(y0, y1)),
                    std::ceil(std::max(x0, x1)) - std::floor(std::min(x0, x1)),
                    std::ceil(std::max(y0, y1)) - std::floor(std::min(y0, y1)));
    cairo_clip(cr);
    cairo_set_matrix(cr, &units);
}

// Paints `paint` through `mask` (an alpha group) and drops it.
void PaintThrough(cairo_t* cr, cairo_pattern_t* mask, const Paint& paint) {
    SetSource(cr, paint);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
}

// `boxes`: the path is upright rectangles, which cairo composites without a mask at all.
void Fill(cairo_t* cr, const Paint& paint, cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING,
          bool boxes = false) {
    cairo_set_fill_rule(cr, rule);
    if (paint.kind() == Paint::Kind::Solid || boxes) {
        SetSource(cr, paint);
        cairo_fill(cr);
        return;
    }
    // Filled straight, a gradient costs a composite for every run of pixels on every row; the
    // shape's coverage painted in a mask of its box first (the same pixels) costs one composite.
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) {
        cairo_new_path(cr);
        return;
    }
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    ClipToBox(cr, x0, y0, x1, y1);
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_append_path(cr, path);
    cairo_fill(cr);
    PaintThrough(cr, cairo_pop_group(cr), paint);
    cairo_restore(cr);
    cairo_path_destroy(path);
}

void Stroke(cairo_t* cr, float width, const Paint& paint) {
    SetSource(cr, paint);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void FillCircle(Image& image, Vec2 centre, float radius, const Paint& paint) {
    if (radius <= 0) return;
    CairoTarget cr(image);
    cairo_arc(cr.get(), centre.x, centre.y, radius, 0, 2 * kPi);
    Fill(cr.get(), paint);
}

void FillRing(Image& image, Vec2 centre, float radius, float thickness, const Paint& paint) {
    float outer = radius + thickness / 2, inner = std::max(0.0f, radius - thickness / 2);
    if (thickness <= 0) return;
    CairoTarget cr(image);
    cairo_arc(cr.get(), centre.x, centre.y, outer, 0, 2 * kPi);
    cairo_new_sub_path(cr.get());
    if (inner > 0) cairo_arc(cr.get(), centre.x, centre.y, inner, 0, 2 * kPi);
    Fill(cr.get(), paint, CAIRO_FILL_RULE_EVEN_ODD);
}

void FillEllipse(Image& image, Vec2 centre, float radiusX, float radiusY, const Paint& paint,
                 float rotation) {
    if (radiusX <= 0 || radiusY <= 0) return;
    CairoTarget cr(image);
    // The path is made in a turned space; the paint is set in pixel coordinates when it fills.
    cairo_save(cr.get());
    cairo_translate(cr.get(), centre.x, centre.y);
    cairo_rotate(cr.get(), -Radians(rotation));  // counter-clockwise on a y-down screen
    cairo_scale(cr.get(), radiusX, radiusY);
    cairo_arc(cr.get(), 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr.get());
    Fill(cr.get(), paint);
}

void FillRoundedRect(Image& image, float x, float y, float width, float height, float radius,
                     const Paint& paint) {
    if (width <= 0 || height <= 0) return;
    CairoTarget cr(image);
    AddRoundedRect(cr.get(), x, y, width, height, radius);
    Fill(cr.get(), paint, CAIRO_FILL_RULE_WINDING, radius <= 0);
}

void StrokeRoundedRect(Image& image, float x, float y, float width, float height, float radius,
                       float thickness, const Paint& paint) {
    if (width <= 0 || height <= 0 || thickness <= 0) return;
    CairoTarget cr(image);
    AddRoundedRect(cr.get(), x, y, width, height, radius);
    Stroke(cr.get(), thickness, paint);
}

void FillPolygon(Image& image, const Path& points, const Paint& paint) {
    if (points.size() < 3) return;
    CairoTarget cr(image);
    AddPath(cr.get(), points, true);
    Fill(cr.get(), paint, CAIRO_FILL_RULE_EVEN_ODD);
}

void FillPaths(Image& image, const std::vector<Path>& contours, const Paint& paint) {
    CairoTarget cr(image);
    for (const Path& c : contours)
        if (c.size() >= 3) AddPath(cr.get(), c, true);
    Fill(cr.get(), paint);
}

void FillRoundedPolygon(Image& image, const Path& points, float rounding, const Paint& paint) {
    if (points.size() < 3) return;
    CairoTarget cr(image);
    // The union of the fill and the round-joined outline, as one mask for the paint, kept to
    // the box they cover.
    AddPath(cr.get(), points, true);
    cairo_set_line_width(cr.get(), rounding);
    cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
    double x0, y0, x1, y1;
    cairo_stroke_extents(cr.get(), &x0, &y0, &x1, &y1);
    if (rounding <= 0) cairo_fill_extents(cr.get(), &x0, &y0, &x1, &y1);
    cairo_new_path(cr.get());
    if (x1 <= x0 || y1 <= y0) return;
    ClipToBox(cr.get(), x0, y0, x1, y1);
    cairo_push_group_with_content(cr.get(), CAIRO_CONTENT_ALPHA);
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
    AddPath(cr.get(), points, true);
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill_preserve(cr.get());
    if (rounding > 0) cairo_stroke(cr.get());
    cairo_new_path(cr.get());
    PaintThrough(cr.get(), cairo_pop_group(cr.get()), paint);
}

void StrokePaths(Image& image, const std::vector<Path>& paths, float width, const Paint& paint,
                 bool closed) {
    if (width <= 0) return;
    CairoTarget cr(image);
    for (const Path& p : paths) AddPath(cr.get(), p, closed && p.size() > 2);
    Stroke(cr.get(), width, paint);
}

void StrokeLine(Image& image, Vec2 from, Vec2 to, float width, const Paint& paint) {
    StrokePaths(image, {Path{from, to}}, width, paint);
}

void StrokePath(Image& image, const Path& path, float width, const Paint& paint, bool closed) {
    StrokePaths(image, {path}, width, paint, closed);
}

void StrokeArc(Image& image, Vec2 centre, float radius, float from, float to, float width,
               const Paint& paint) {
    if (width <= 0 || radius <= 0) return;
    CairoTarget cr(image);
    // Counter-clockwise on screen is cairo's negative direction (y points down).
    if (to >= from)
        cairo_arc_negative(cr.get(), centre.x, centre.y, radius, -Radians(from), -Radians(to));
    else
        cairo_arc(cr.get(), centre.x, centre.y, radius, -Radians(from), -Radians(to));
    Stroke(cr.get(), width, paint);
}

void FillImage(Image& image, const Paint& paint) {
    const std::size_t w = std::size_t(std::max(0, image.width));
    const std::size_t h = std::size_t(std::max(0, image.height));
    if (paint.kind() == Paint::Kind::Linear && paint.from().x == paint.to().x && w > 1 &&
        image.argb.size() == w * h) {
        // A gradient running straight down is the same all along each row: one column painted
        // and copied across costs a copy a pixel instead of a gradient's work.
        Image column;
        column.width = 1;
        column.height = image.height;
        column.scale = image.scale;
        column.originX = image.originX;
        column.originY = image.originY;
        column.argb.assign(h, 0);
        FillImage(column, paint);
        for (std::size_t y = 0; y < h; ++y) std::fill_n(&image.argb[y * w], w, column.argb[y]);
        return;
    }
    CairoTarget cr(image);
    SetSource(cr.get(), paint);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
}

void FillThrough(Image& image, const Image& mask, const Paint& paint) {
    if (mask.width <= 0 || mask.height <= 0) return;
    CairoSurface coverage(mask);
    CairoTarget cr(image);
    // Cairo keeps the source in the units it was set in; the mask's pixels are whole pixels of
    // the picture, so they are placed in device space.
    SetSource(cr.get(), paint);
    cairo_identity_matrix(cr.get());
    cairo_mask_surface(cr.get(), coverage.get(), mask.originX, mask.originY);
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
