/*
 * Renders a string into cached pictures and draws them as shadow, outline and fill. Draw and
 * GlyphRect both go through Prepare, which derives pixel sizes from the canvas scale and refreshes
 * cache_ when its key differs; it must return true before PreparedGlyphRect may read cache_.fill.
 * RenderFitted replaces the plain render when the text must fit its box. Colours are applied at
 * draw time, so a new tint needs no new render.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/gfx/image.h"
#include "platform/render/renderer.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/ui_layout.h"

namespace engine {

bool Text::Prepare(const ScreenRect& rect, float& kx, float& ky, int& outlinePx, UiLayout& lay) {
    if (text.empty()) return false;
    lay = LayoutOf(gameObject());
    if (!lay.canvas || lay.canvasScale <= 0) return false;
    // Glyphs are rendered at the canvas scale only; local scales (a pop-in) stretch the picture,
    // so an animation does not re-render the text every frame.
    kx = lay.scale.x / lay.canvasScale;
    ky = lay.scale.y / lay.canvasScale;
    // Besides skipping text too small to see, this keeps the divisions by kx and ky below finite.
    if (kx <= 0.001f || ky <= 0.001f) return false;
    int px = std::max(1, int(std::lround(fontSize * lay.canvasScale)));
    outlinePx = outline ? std::max(1, int(std::lround(outlineWidth * lay.canvasScale))) : 0;
    // The rectangle already includes the local scale, so dividing it out keeps the wrap width
    // steady during a scale animation: 600 pixels at kx 1 and 300 at kx 0.5 both give 600.
    int wrapPx = wrap ? std::max(1, int(std::lround(rect.width / kx))) : 0;
    int boxHeight = fitToBox ? std::max(1, int(std::lround(rect.height / ky))) : 0;
    // The key holds the full string, not the shortened one RenderFitted may show, so a cut text
    // still matches on the next call. A null fill forces another attempt.
    if (!cache_.fill || cache_.text != text || cache_.pixelSize != px ||
        cache_.outlinePixels != outlinePx || cache_.wrapWidth != wrapPx ||
        cache_.align != alignment || cache_.fitted != fitToBox || cache_.boxHeight != boxHeight) {
        cache_.text = text;
        cache_.pixelSize = px;
        cache_.outlinePixels = outlinePx;
        cache_.wrapWidth = wrapPx;
        cache_.align = alignment;
        cache_.fitted = fitToBox;
        cache_.boxHeight = boxHeight;
        if (fitToBox) {
            RenderFitted(px, outlinePx, wrapPx, rect.width / kx, float(boxHeight));
        } else {
            cache_.fill = FontCache::Render(text, px, 0, wrapPx, alignment);
            cache_.outline =
                outlinePx > 0 ? FontCache::Render(text, px, outlinePx, wrapPx, alignment) : nullptr;
        }
    }
    return cache_.fill != nullptr;
}

namespace {

// The start of `text` cut to at most `bytes` bytes at a UTF-8 boundary, back to the last space
// when there is one in its second half.
std::string CutAt(const std::string& text, std::size_t bytes) {
    // The cut may land inside a multi-byte character, so n steps back over continuation bytes to
    // that character's start.
    std::size_t n = std::min(bytes, text.size());
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    // The search includes position n itself, so a word ending exactly at the cut stays whole:
    // "hello world" cut at 5 keeps "hello", and at 8 it also falls back to "hello".
    std::size_t space = text.find_last_of(" \n", n);
    if (space != std::string::npos && space > n / 2) n = space;
    std::string out = text.substr(0, n);
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
    return out;
}

}  // namespace

void Text::RenderFitted(int px, int outlinePx, int wrapPx, float widthPx, float heightPx) {
    auto fits = [&](const std::shared_ptr<const Image>& img) {
        // The half pixel allows for the wrap width having been rounded: a box 100.5 wide wraps at
        // 101. A failed render counts as not fitting.
        return img && float(img->height) <= heightPx && float(img->width) <= widthPx + 0.5f;
    };
    UiLayout lay = LayoutOf(gameObject());
    const int minPx = std::max(1, int(std::lround(minFontSize * lay.canvasScale)));
    std::string shown = text;
    std::shared_ptr<const Image> fill = FontCache::Render(shown, px, 0, wrapPx, alignment);
    // Smaller, a tenth at a time, down to the smallest size allowed.
    while (!fits(fill) && px > minPx) {
        // With a minimum of 24, size 40 goes 36, 33, 30, 27, 25, 24. The step is at least 1
        // because px / 10 is 0 below 10 and the loop would not end.
        px = std::max(minPx, px - std::max(1, px / 10));
        fill = FontCache::Render(shown, px, 0, wrapPx, alignment);
    }
    if (!fits(fill)) {
        // Still too tall: the longest start of the text that fits with an ellipsis after it.
        std::size_t low = 0, high = text.size();
        // The bare ellipsis is the fallback when no cut text fits, and it is used even if it is
        // itself too big.
        std::shared_ptr<const Image> best = FontCache::Render("\u2026", px, 0, wrapPx, alignment);
        std::string bestText = "\u2026";
        while (low < high) {
            // Rounding up keeps mid above low, so the range shrinks on each pass; with low 4 and
            // high 5, rounding down would pick 4 again and could loop forever.
            std::size_t mid = (low + high + 1) / 2;
            std::string candidate = CutAt(text, mid) + "\u2026";
            auto img = FontCache::Render(candidate, px, 0, wrapPx, alignment);
            if (fits(img)) {
                low = mid;
                best = img;
                bestText = candidate;
            } else {
                high = mid - 1;
            }
        }
        fill = best;
        shown = bestText;
    }
    cache_.fill = fill;
    // The outline must use the shortened string and the final size, or it would not line up with
    // the fill.
    cache_.outline =
        outlinePx > 0 ? FontCache::Render(shown, px, outlinePx, wrapPx, alignment) : nullptr;
}

// Not const because it may render into the cache, which a later Draw with the same inputs then
// reuses.
ScreenRect Text::GlyphRect(const ScreenRect& rect) {
    float kx = 1, ky = 1;
    int outlinePx = 0;
    UiLayout lay;
    if (!Prepare(rect, kx, ky, outlinePx, lay)) return {rect.x, rect.y, 0, 0};
    return PreparedGlyphRect(rect, kx, ky);
}

ScreenRect Text::PreparedGlyphRect(const ScreenRect& rect, float kx, float ky) const {
    float w = float(cache_.fill->width) * kx, h = float(cache_.fill->height) * ky;
    float x = rect.x, y = rect.y;
    // Text wider than the rectangle gets a negative shift and spills equally on both sides: 140 in
    // a 100 box starts 20 to the left.
    if (alignment == TextAlign::Center) x += (rect.width - w) / 2;
    if (alignment == TextAlign::Right) x += rect.width - w;
    if (verticalAlignment == TextVerticalAlign::Middle) y += (rect.height - h) / 2;
    if (verticalAlignment == TextVerticalAlign::Bottom) y += rect.height - h;
    return {x, y, w, h};
}

void Text::Draw(Renderer& renderer, const ScreenRect& rect, float groupAlpha) {
    float kx = 1, ky = 1;
    int outlinePx = 0;
    UiLayout lay;
    if (!Prepare(rect, kx, ky, outlinePx, lay)) return;
    ScreenRect glyphs = PreparedGlyphRect(rect, kx, ky);
    float x = glyphs.x, y = glyphs.y, w = glyphs.width, h = glyphs.height;
    Color c = DrawColor(groupAlpha);
    if (shadow) {
        Color sc = shadowColor;
        sc.a *= c.a;
        // The offset is in reference pixels and takes the full scale, with y flipped, so {4, -4}
        // falls right and down.
        SDL_FRect d{x + shadowOffset.x * lay.scale.x, y - shadowOffset.y * lay.scale.y, w, h};
        renderer.DrawImage(cache_.fill, d, sc);
    }
    if (cache_.outline) {
        Color oc = outlineColor;
        oc.a *= c.a;
        // outlinePx already includes the canvas scale, so just the local stretch is applied here.
        float ox = float(outlinePx) * kx, oy = float(outlinePx) * ky;
        SDL_FRect d{x - ox, y - oy, float(cache_.outline->width) * kx,
                    float(cache_.outline->height) * ky};
        renderer.DrawImage(cache_.outline, d, oc);
    }
    renderer.DrawImage(cache_.fill, SDL_FRect{x, y, w, h}, c);
}

}  // namespace engine
