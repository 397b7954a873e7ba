#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/gfx/image.h"
#include "platform/render/renderer.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/ui_layout.h"

namespace engine {

void Text::Draw(Renderer& renderer, const ScreenRect& rect, float groupAlpha) {
    if (text.empty()) return;
    UiLayout lay = LayoutOf(gameObject());
    if (!lay.canvas || lay.canvasScale <= 0) return;
    // Glyphs are rendered at the canvas scale only; local scales (a pop-in) stretch the picture,
    // so an animation does not re-render the text every frame.
    float kx = lay.scale.x / lay.canvasScale, ky = lay.scale.y / lay.canvasScale;
    if (kx <= 0.001f || ky <= 0.001f) return;
    int px = std::max(1, int(std::lround(fontSize * lay.canvasScale)));
    int outlinePx = outline ? std::max(1, int(std::lround(outlineWidth * lay.canvasScale))) : 0;
    int wrapPx = wrap ? std::max(1, int(std::lround(rect.width / kx))) : 0;
    if (!cache_.fill || cache_.text != text || cache_.pixelSize != px ||
        cache_.outlinePixels != outlinePx || cache_.wrapWidth != wrapPx ||
        cache_.align != alignment) {
        cache_.text = text;
        cache_.pixelSize = px;
        cache_.outlinePixels = outlinePx;
        cache_.wrapWidth = wrapPx;
        cache_.align = alignment;
        cache_.fill = FontCache::Render(text, px, 0, wrapPx, alignment);
        cache_.outline =
            outlinePx > 0 ? FontCache::Render(text, px, outlinePx, wrapPx, alignment) : nullptr;
    }
    if (!cache_.fill) return;
    float w = float(cache_.fill->width) * kx, h = float(cache_.fill->height) * ky;
    float x = rect.x, y = rect.y;
    if (alignment == TextAlign::Center) x += (rect.width - w) / 2;
    if (alignment == TextAlign::Right) x += rect.width - w;
    if (verticalAlignment == TextVerticalAlign::Middle) y += (rect.height - h) / 2;
    if (verticalAlignment == TextVerticalAlign::Bottom) y += rect.height - h;
    Color c = DrawColor(groupAlpha);
    if (shadow) {
        Color sc = shadowColor;
        sc.a *= c.a;
        SDL_FRect d{x + shadowOffset.x * lay.scale.x, y - shadowOffset.y * lay.scale.y, w, h};
        renderer.DrawImage(cache_.fill, d, sc);
    }
    if (cache_.outline) {
        Color oc = outlineColor;
        oc.a *= c.a;
        float ox = float(outlinePx) * kx, oy = float(outlinePx) * ky;
        SDL_FRect d{x - ox, y - oy, float(cache_.outline->width) * kx,
                    float(cache_.outline->height) * ky};
        renderer.DrawImage(cache_.outline, d, oc);
    }
    renderer.DrawImage(cache_.fill, SDL_FRect{x, y, w, h}, c);
}

}  // namespace engine
