#pragma once

#include <memory>
#include <string>

#include "platform/ui/text.h"

namespace engine {

struct Image;

// The UI font: opens the font file once per pixel size (SDL2_ttf, no display needed) and turns
// strings into white-on-transparent pictures that the renderer tints. Shared by every Text.
class FontCache {
public:
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Overrides the font file (a setting); takes effect for text rendered after the call.
    static void SetFontPath(const std::string& path);
    static const std::string& fontPath();

    // The string rendered at `pixelSize` (with an outline of `outlinePixels` when > 0: the
    // glyphs' rim only, larger by the outline on every side). Lines break at '\n' and, when
    // `wrapWidth` > 0, at that many pixels, each line aligned by `align`. Empty pointer for an
    // empty string or when the font cannot be opened (logged once).
    static std::shared_ptr<const Image> Render(const std::string& text, int pixelSize,
                                               int outlinePixels = 0, int wrapWidth = 0,
                                               TextAlign align = TextAlign::Center);
    // Width and height in pixels the string would take at `pixelSize` (0, 0 without a font).
    static Vec2 Measure(const std::string& text, int pixelSize);

    // Closes every open font (tests, shutdown).
    static void Clear();
};

}  // namespace engine
