#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

struct Image;
struct UiLayout;

// Horizontal placement of text inside its rectangle.
enum class TextAlign { Left, Center, Right };
// Vertical placement of text inside its rectangle.
enum class TextVerticalAlign { Top, Middle, Bottom };

// A UI text: a string drawn in the UI font (DejaVu Sans Bold unless FontCache::SetFontPath says
// otherwise) at `fontSize` reference pixels, tinted with `color`, placed in the element's
// rectangle by `alignment`. Lines break at '\n'; with `wrap` also at the rectangle's width. An
// optional outline and drop shadow help text over busy art. The rendered picture is cached and
// made again only when the string, the size or the effects change. The dump's `objects` list
// shows `text`.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40.0f;  // reference pixels
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    bool wrap = false;
    // With `fitToBox` a text too big for its rectangle is drawn smaller, down to `minFontSize`;
    // what still does not fit is cut at a word (or a character) and ends in an ellipsis.
    bool fitToBox = false;
    float minFontSize = 24.0f;  // reference pixels

    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 3.0f;  // reference pixels

    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{4, -4};  // reference pixels, y up

    // Convenience for `text = value`.
    void SetText(std::string value) { text = std::move(value); }

    const std::string* DisplayText() const override { return &text; }
    void Draw(Renderer& renderer, const ScreenRect& rect, float groupAlpha) override;
    // Where the glyphs land when the text is drawn into `rect` (screen pixels); empty when
    // nothing is drawn. Layout checks use it to find text that spills out of its box.
    ScreenRect GlyphRect(const ScreenRect& rect);

private:
    // Renders (or reuses) the pictures for `rect`; false when nothing is to be drawn. `lay` is
    // the text's layout, worked out once for the caller too.
    bool Prepare(const ScreenRect& rect, float& kx, float& ky, int& outlinePx, UiLayout& lay);
    // GlyphRect once the pictures are prepared, at the local scale kx, ky.
    ScreenRect PreparedGlyphRect(const ScreenRect& rect, float kx, float ky) const;
    // Renders `text` for a box of `widthPx` by `heightPx` pixels into the cache: smaller and
    // then cut, when it must fit.
    void RenderFitted(int px, int outlinePx, int wrapPx, float widthPx, float heightPx);

    struct Rendered {
        std::string text;
        int pixelSize = 0, outlinePixels = 0, wrapWidth = 0, boxHeight = 0;
        bool fitted = false;
        TextAlign align = TextAlign::Center;
        std::shared_ptr<const Image> fill, outline;
    };
    Rendered cache_;
};

}  // namespace engine
