#include "platform/gfx/lettering.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {

// The lettering font, opened once. Without the font file it falls back to whatever bold sans
// face fontconfig offers, and says so once.
class LetteringFont {
public:
    static LetteringFont& Get() {
        static LetteringFont font;
        return font;
    }
    // Capital height over the em size.
    float capRatio() const { return capRatio_; }
    // Cairo and FreeType objects are not for two threads at once.
    std::mutex& mutex() { return mutex_; }

    // The face at an em size of `size` pixels, unhinted so that outlines scale exactly.
    cairo_scaled_font_t* Scaled(double size) const {
        cairo_matrix_t fontMatrix, identity;
        cairo_matrix_init_scale(&fontMatrix, size, size);
        cairo_matrix_init_identity(&identity);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_scaled_font_t* font =
            cairo_scaled_font_create(face_, &fontMatrix, &identity, options);
        cairo_font_options_destroy(options);
        return font;
    }

private:
    LetteringFont() {
        if (FT_Init_FreeType(&library_) == 0 &&
            FT_New_Face(library_, Lettering::kFontPath, 0, &ftFace_) == 0) {
            face_ = cairo_ft_font_face_create_for_ft_face(ftFace_, 0);
        } else {
            Log::Error(std::string("Cannot open the lettering font '") + Lettering::kFontPath +
                       "'; painting titles in a fallback face");
            face_ = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                               CAIRO_FONT_WEIGHT_BOLD);
        }
        // Measured on the ink of a capital H, so any face gets the same cap height.
        cairo_scaled_font_t* font = Scaled(1000);
        cairo_text_extents_t ext;
        cairo_scaled_font_text_extents(font, "H", &ext);
        cairo_scaled_font_destroy(font);
        if (ext.height > 0) capRatio_ = float(ext.height / 1000);
    }

    // Kept for the life of the program: the cairo face reads the FreeType face.
    FT_Library library_ = nullptr;
    FT_Face ftFace_ = nullptr;
    cairo_font_face_t* face_ = nullptr;
    float capRatio_ = 0.73f;
    std::mutex mutex_;
};

// Glyphs of `text` set from `origin`, `spacing` added after each letter, and their ink extents.
struct GlyphRun {
    std::vector<cairo_glyph_t> glyphs;
    cairo_text_extents_t ink{};
};

GlyphRun Set(cairo_scaled_font_t* font, std::string_view text, Vec2 origin, float spacing) {
    GlyphRun run;
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font, origin.x, origin.y, text.data(), int(text.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS)
        return run;
    run.glyphs.assign(glyphs, glyphs + count);
    cairo_glyph_free(glyphs);
    for (int i = 0; i < count; ++i) run.glyphs[std::size_t(i)].x += double(spacing) * i;
    cairo_scaled_font_glyph_extents(font, run.glyphs.data(), count, &run.ink);
    return run;
}

}  // namespace

std::vector<Path> Lettering::Layout(std::string_view text, Vec2 origin, float capHeight,
                                    float spacing) {
    LetteringFont& lf = LetteringFont::Get();
    std::lock_guard<std::mutex> lock(lf.mutex());
    cairo_scaled_font_t* font = lf.Scaled(capHeight / lf.capRatio());
    GlyphRun run = Set(font, text, origin, spacing);
    // An unbounded surface: cairo drops glyphs that fall outside a bounded one.
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    cairo_set_scaled_font(cr, font);
    // A fifth of a pixel (at scale 1) from the true curve: invisible, and half the points of
    // finer steps, which thick outlines pay for at every join.
    cairo_set_tolerance(cr, 0.2);
    cairo_glyph_path(cr, run.glyphs.data(), int(run.glyphs.size()));
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    std::vector<Path> contours;
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t& d = flat->data[i];
        if (d.header.type == CAIRO_PATH_MOVE_TO) contours.emplace_back();
        if ((d.header.type == CAIRO_PATH_MOVE_TO || d.header.type == CAIRO_PATH_LINE_TO) &&
            !contours.empty())
            contours.back().push_back(
                {float(flat->data[i + 1].point.x), float(flat->data[i + 1].point.y)});
    }
    cairo_path_destroy(flat);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_scaled_font_destroy(font);
    std::erase_if(contours, [](const Path& c) { return c.size() < 3; });
    return contours;
}

float Lettering::Width(std::string_view text, float capHeight, float spacing) {
    LetteringFont& lf = LetteringFont::Get();
    std::lock_guard<std::mutex> lock(lf.mutex());
    cairo_scaled_font_t* font = lf.Scaled(capHeight / lf.capRatio());
    float width = float(Set(font, text, {0, 0}, spacing).ink.width);
    cairo_scaled_font_destroy(font);
    return width;
}

std::vector<Path> Lettering::Centred(std::string_view text, Vec2 centre, float capHeight,
                                     float spacing) {
    float left;
    {
        LetteringFont& lf = LetteringFont::Get();
        std::lock_guard<std::mutex> lock(lf.mutex());
        cairo_scaled_font_t* font = lf.Scaled(capHeight / lf.capRatio());
        GlyphRun run = Set(font, text, {0, 0}, spacing);
        left = float(run.ink.x_bearing + run.ink.width / 2);
        cairo_scaled_font_destroy(font);
    }
    return Layout(text, {centre.x - left, centre.y + capHeight / 2}, capHeight, spacing);
}

}  // namespace engine
