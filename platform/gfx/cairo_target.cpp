#include "platform/gfx/cairo_target.h"

namespace engine {

CairoSurface::CairoSurface(const Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != std::size_t(image.width) * std::size_t(image.height)) {
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        return;
    }
    // Cairo's ARGB32 rows are whole 32-bit pixels, so an image's stride is its width times 4.
    // A surface made for reading (a source, a mask) is never drawn on.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.argb.data()));
    surface_ = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width,
                                                   image.height, image.width * 4);
}

void SetSource(cairo_t* cr, const Paint& paint) {
    cairo_pattern_t* pattern = nullptr;
    switch (paint.kind()) {
        case Paint::Kind::Solid: {
            Color c = paint.color();
            cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
            return;
        }
        case Paint::Kind::Linear:
            pattern = cairo_pattern_create_linear(paint.from().x, paint.from().y, paint.to().x,
                                                  paint.to().y);
            break;
        case Paint::Kind::Radial: {
            Vec2 c = paint.from();
            pattern = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, paint.radius());
            // Squashed: the vertical distance counts `squash` times, about the centre.
            cairo_matrix_t m;
            cairo_matrix_init_translate(&m, c.x, c.y);
            cairo_matrix_scale(&m, 1, paint.squash());
            cairo_matrix_translate(&m, -c.x, -c.y);
            cairo_pattern_set_matrix(pattern, &m);
            break;
        }
    }
    // Cairo mixes straight colour between stops. A fade to a transparent stop should keep the
    // hue it fades from, as mixing premultiplied colour does: a transparent stop takes the
    // colour of each neighbour, on its side.
    const std::vector<GradientStop>& stops = paint.stops();
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Color c = stops[i].color;
        if (c.a > 0) {
            cairo_pattern_add_color_stop_rgba(pattern, stops[i].at, c.r, c.g, c.b, c.a);
            continue;
        }
        Color before = i > 0 ? stops[i - 1].color : c,
              after = i + 1 < stops.size() ? stops[i + 1].color : c;
        if (i == 0) before = after;
        if (i + 1 == stops.size()) after = before;
        cairo_pattern_add_color_stop_rgba(pattern, stops[i].at, before.r, before.g, before.b, 0);
        cairo_pattern_add_color_stop_rgba(pattern, stops[i].at, after.r, after.g, after.b, 0);
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

}  // namespace engine
