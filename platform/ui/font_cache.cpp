/*
 * Renders and measures UI text with SDL_ttf, keeping the opened fonts in one process-wide state.
 * Render and Measure both get their font from FontFor, which opens it on first use, while
 * SetFontPath and Clear empty the cache. Rendered pictures are not cached here.
 */
#include "platform/ui/font_cache.h"

#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <utility>

#include "platform/core/log.h"
#include "platform/gfx/image.h"

namespace engine {
namespace {

struct FontState {
    std::string path = FontCache::kDefaultFontPath;
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (pixel size, outline) -> font
    bool failed = false;                             // logged once per path
    ~FontState() {
        for (auto& [k, f] : fonts) TTF_CloseFont(f);
    }
};

FontState& State() {
    static FontState s;
    return s;
}

// The returned font belongs to the cache and is valid until Clear. A failure blocks further
// opening, but sizes already open are still served because the lookup comes first.
TTF_Font* FontFor(int pixelSize, int outline) {
    FontState& s = State();
    auto key = std::make_pair(pixelSize, outline);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    if (s.failed) return nullptr;
    // Clear leaves the library running, so it may already be started here.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
        s.failed = true;
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(s.path.c_str(), pixelSize);
    if (!f) {
        Log::Error("Cannot open the UI font '" + s.path + "': " + TTF_GetError());
        s.failed = true;
        return nullptr;
    }
    // The outline is a property of the font object, which is why it is part of the key: size 32
    // with outlines 0 and 2 needs two fonts.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    s.fonts[key] = f;
    return f;
}

int WrapAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

void FontCache::SetFontPath(const std::string& path) {
    // Closes the old file's fonts and resets `failed`, so the new path gets its own attempt.
    Clear();
    State().path = path;
}

const std::string& FontCache::fontPath() {
    return State().path;
}

void FontCache::Clear() {
    FontState& s = State();
    for (auto& [k, f] : s.fonts) TTF_CloseFont(f);
    s.fonts.clear();
    s.failed = false;
}

std::shared_ptr<const Image> FontCache::Render(const std::string& text, int pixelSize,
                                               int outlinePixels, int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* font = FontFor(pixelSize, outlinePixels);
    if (!font) return nullptr;
    // Set on each call because texts with different alignments share the same cached font.
    TTF_SetFontWrappedAlign(font, WrapAlign(align));
    // A wrap width of 0 breaks only at newlines; negative widths are treated as 0.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(
        font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapWidth > 0 ? wrapWidth : 0));
    if (!glyphs) return nullptr;
    // RGBA bytes in memory, as engine images take them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the check, so a failed conversion does not leak it.
    SDL_FreeSurface(glyphs);
    if (!rgba) return nullptr;
    SDL_LockSurface(rgba);
    // The pitch is passed because surface rows may be padded beyond 4 bytes per pixel.
    auto img = std::make_shared<Image>(ImageFromRgba(rgba->w, rgba->h,
                                                     static_cast<const std::uint8_t*>(rgba->pixels),
                                                     std::size_t(rgba->pitch)));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

Vec2 FontCache::Measure(const std::string& text, int pixelSize) {
    if (text.empty() || pixelSize <= 0) return {};
    // Uses the font without outline and no wrapping, so the outline's extra rim is not included.
    TTF_Font* font = FontFor(pixelSize, 0);
    if (!font) return {};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {};
    return {float(w), float(h)};
}

}  // namespace engine
