#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

struct Image;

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

private:
    struct Rendered {
        std::string text;
        int pixelSize = 0, outlinePixels = 0, wrapWidth = 0;
        TextAlign align = TextAlign::Center;
        std::shared_ptr<const Image> fill, outline;
    };
    Rendered cache_;
};

}  // namespace engine
