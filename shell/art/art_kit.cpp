#include "shell/art/art_kit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

#include "platform/gfx/lettering.h"

namespace hexapop::art {

using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Vec2;

void PaintCandyBody(Image& image, float x, float y, float width, float height, float radius,
                    Color base, bool pressed) {
    float lip = std::max(4.0f, height * (pressed ? 0.03f : 0.085f));
    float drop = pressed ? height * 0.055f : 0.0f;
    float faceY = y + drop, faceH = height - drop - lip;
    const float outline = std::max(2.0f, height * 0.018f), inset = std::max(2.0f, height * 0.03f);
    float sx = x + std::min(width, faceH) * 0.12f, sw = width - 2 * (sx - x);
    float sy = faceY + faceH * 0.07f, sh = faceH * 0.4f;
    // Bodies of one size differ only in colour: the shapes of a body (its shadow, and the
    // coverage of each part) are painted once for all of them, and each body's colours go on
    // through them.
    const std::string key =
        Key({x, y, width, height, radius, float(pressed), image.scale, float(image.originX),
             float(image.originY), float(image.width), float(image.height)});
    // A part's layer covers the body and its outline, or the rectangle given.
    auto part = [&](const char* name, const std::function<void(Image&)>& paint,
                    engine::Rect area = {}) {
        if (area.width <= 0)
            area = {x - outline, y - outline, width + 2 * outline, height + 2 * outline};
        return Shared(key + name, [&] {
            Image layer =
                engine::MakeLayer(image, area.x - 1, area.y - 1, area.width + 2, area.height + 2);
            paint(layer);
            return layer;
        });
    };
    const Color ink{0, 0, 0, 1};
    // Shadow of the whole body on the surface below.
    engine::Composite(
        image,
        *Shared(
            key + "shadow",
            [&] {
                const float blur = std::max(2.0f, height * 0.04f);
                const float reach = engine::BlurReach(blur, image.scale) + height * 0.06f;
                Image layer = engine::MakeLayer(image, x - reach, y - reach, width + 2 * reach,
                                                height + 2 * reach);
                Image shape = engine::ShadowLayer(image, x, y + drop, width, height - drop, blur);
                engine::FillRoundedRect(shape, x, y + drop, width, height - drop, radius, ink);
                // The lip, opaque, covers the body: the shadow shows only round it (a
                // rounded rectangle holds the rectangle inset by 0.3 of its radius).
                const float in = std::min(radius, std::min(width, height - drop) / 2) * 0.3f;
                engine::DrawShadow(layer, shape, 0, 0, 0, height * (pressed ? 0.03f : 0.06f), blur,
                                   {0.02f, 0.03f, 0.12f, 0.45f},
                                   {x + in, y + drop + in, width - 2 * in, height - drop - 2 * in});
                return layer;
            }),
        0, 0);
    // Lip: the darker underside that shows below the face.
    engine::FillThrough(image,
                        *part("lip",
                              [&](Image& layer) {
                                  engine::FillRoundedRect(layer, x, y + drop, width, height - drop,
                                                          radius, ink);
                              }),
                        engine::Shade(base, 0.58f));
    // Face.
    Color top = engine::Mix(base, {1, 1, 1, 1}, pressed ? 0.12f : 0.3f);
    Color bottom = engine::Shade(base, pressed ? 0.78f : 0.9f);
    engine::FillThrough(
        image,
        *part("face",
              [&](Image& layer) {
                  engine::FillRoundedRect(layer, x, faceY, width, faceH, radius, ink);
              }),
        Paint::Linear({0, faceY}, {0, faceY + faceH}, {{0, top}, {0.55f, base}, {1, bottom}}));
    // Outline around the whole body and a light inner rim on the face.
    engine::FillThrough(image,
                        *part("outline",
                              [&](Image& layer) {
                                  engine::StrokeRoundedRect(layer, x, y + drop, width,
                                                            height - drop, radius, outline, ink);
                              }),
                        engine::WithAlpha(engine::Shade(base, 0.35f), 0.85f));
    engine::FillThrough(image,
                        *part("rim",
                              [&](Image& layer) {
                                  engine::StrokeRoundedRect(layer, x + inset, faceY + inset,
                                                            width - 2 * inset, faceH - 2 * inset,
                                                            std::max(0.0f, radius - inset),
                                                            std::max(1.5f, height * 0.012f), ink);
                              }),
                        Color{1, 1, 1, 0.25f});
    // Shine on the upper half.
    engine::FillThrough(
        image,
        *part("shine",
              [&](Image& layer) {
                  engine::FillRoundedRect(layer, sx, sy, sw, sh, std::min(radius * 0.8f, sh / 2),
                                          ink);
              },
              {sx, sy, sw, sh}),
        Paint::Linear({0, sy}, {0, sy + sh},
                      {{0, Color{1, 1, 1, pressed ? 0.25f : 0.42f}}, {1, Color{1, 1, 1, 0.04f}}}));
}

void PaintIcon(Image& image, const Icon& icon, Vec2 centre, float size, Color base, Color color) {
    // Every icon stays within half its size of the centre; a layer of that, with room for the
    // shadow's blur, is all the icon needs.
    const float blur = size * 0.03f;
    const float reach = size * 0.75f + engine::BlurReach(blur, image.scale);
    Image layer =
        engine::MakeLayer(image, centre.x - reach, centre.y - reach, 2 * reach, 2 * reach);
    icon(layer, centre, size, base);
    if (color.r != 1 || color.g != 1 || color.b != 1 || color.a != 1) engine::Tint(layer, color);
    engine::DrawShadow(image, layer, 0, 0, 0, size * 0.05f, blur,
                       engine::WithAlpha(engine::Shade(base, 0.3f), 0.55f));
    engine::Composite(image, layer, 0, 0);
}

void PaintText(Image& image, std::string_view text, Vec2 centre, const TextStyle& style) {
    float cap = style.capHeight;
    std::vector<engine::Path> letters =
        engine::Lettering::Centred(text, centre, cap, cap * style.spacing);
    float outline = 2 * cap * style.outline;  // a stroke on the edge reaches half outside
    const float blur = cap * 0.05f;
    // The outlined letters, in a layer just large enough for them and the shadow's blur: an
    // outline is costly to stroke, so it is stroked once and serves as shadow and outline.
    Vec2 low = centre, high = centre;
    for (const engine::Path& contour : letters)
        for (Vec2 p : contour) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    const float room = outline / 2 + engine::BlurReach(blur, image.scale) + 1;
    Image shape = engine::MakeLayer(image, low.x - room, low.y - room, high.x - low.x + 2 * room,
                                    high.y - low.y + 2 * room);
    // The letters themselves, rasterised once too, for the outlined shape and both fills.
    Image fill = engine::MakeLayer(shape);
    engine::FillPaths(fill, letters, Color{0, 0, 0, 1});
    engine::StrokePaths(shape, letters, outline, Color{0, 0, 0, 1}, true);
    engine::Composite(shape, fill, 0, 0);
    // Shadow: the outlined shape, dropped and softened.
    engine::DrawShadow(image, shape, 0, 0, 0, cap * style.shadow, blur, {0.0f, 0.0f, 0.08f, 0.45f});
    // Outline: the same shape in the outline colour; the opaque fills below cover its inside.
    engine::FillThrough(image, shape, style.outlineColor);
    float topY = centre.y - cap / 2, bottomY = centre.y + cap / 2;
    engine::FillThrough(image, fill,
                        Paint::Linear({0, topY}, {0, bottomY},
                                      {{0, style.top}, {0.45f, style.top}, {1, style.bottom}}));
    // Shine: a light band across the top of the letters, fading downwards.
    engine::FillThrough(image, fill,
                        Paint::Linear({0, topY}, {0, topY + cap * 0.42f},
                                      {{0, Color{1, 1, 1, 0.5f}}, {1, Color{1, 1, 1, 0}}}));
}

float FitCapHeight(std::string_view text, float maxWidth, const TextStyle& style) {
    auto fullWidth = [&](float cap) {
        return engine::Lettering::Width(text, cap, cap * style.spacing) + 2 * cap * style.outline;
    };
    float cap = style.capHeight;
    if (fullWidth(cap) <= maxWidth) return cap;
    // Width grows in proportion to the cap height.
    return cap * maxWidth / fullWidth(cap);
}

namespace {

// Only while a SharedPieces lives: a plain pointer, so that nothing is kept after.
thread_local std::map<std::string, std::shared_ptr<const Image>>* shared = nullptr;
thread_local int sharedUsers = 0;

}  // namespace

SharedPieces::SharedPieces() {
    if (sharedUsers++ == 0) shared = new std::map<std::string, std::shared_ptr<const Image>>;
}

SharedPieces::~SharedPieces() {
    if (--sharedUsers == 0) {
        delete shared;
        shared = nullptr;
    }
}

std::shared_ptr<const Image> Shared(const std::string& key, const std::function<Image()>& paint) {
    if (!shared) return std::make_shared<const Image>(paint());
    auto it = shared->find(key);
    if (it == shared->end())
        it = shared->emplace(key, std::make_shared<const Image>(paint())).first;
    return it->second;
}

std::string Key(std::initializer_list<float> values) {
    std::string key;
    for (float v : values) key += std::to_string(std::bit_cast<std::uint32_t>(v)) + ",";
    return key;
}

float Scatter::Next(float lo, float hi) {
    // xorshift32: small, fast and the same on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

engine::Path Place(const engine::Path& unit, Vec2 centre, float scale) {
    engine::Path out;
    out.reserve(unit.size());
    for (Vec2 p : unit) out.push_back(centre + p * scale);
    return out;
}

void FillSmallHoles(Image& image, int maxArea, Color fill) {
    const int w = image.width, h = image.height;
    const std::size_t limit =  // in pixels
        static_cast<std::size_t>(static_cast<float>(maxArea) * image.scale * image.scale);
    // Every pixel that is see-through and not yet part of a pocket looked at.
    std::vector<std::uint8_t> open(image.argb.size());
    for (std::size_t i = 0; i < open.size(); ++i) open[i] = (image.argb[i] >> 24) < 128;
    // The see-through pixels joined to the border are no pocket: flooded first, a run of a row
    // at a time (the open space around the lettering is most of the picture).
    std::vector<int> stack, region;
    auto seed = [&](int x, int y) {
        if (open[static_cast<std::size_t>(y * w + x)]) stack.push_back(y * w + x);
    };
    for (int x = 0; x < w; ++x) seed(x, 0), seed(x, h - 1);
    for (int y = 0; y < h; ++y) seed(0, y), seed(w - 1, y);
    while (!stack.empty()) {
        const int i = stack.back(), y = i / w;
        stack.pop_back();
        const std::uint8_t* row = &open[static_cast<std::size_t>(y * w)];
        int left = i - y * w, right = left;
        if (!row[left]) continue;
        while (left > 0 && row[left - 1]) --left;
        while (right < w - 1 && row[right + 1]) ++right;
        std::fill(open.begin() + y * w + left, open.begin() + y * w + right + 1, std::uint8_t(0));
        for (int beside : {y - 1, y + 1}) {
            if (beside < 0 || beside >= h) continue;
            // A seed at the start of every open run beside this one.
            const std::uint8_t* other = &open[static_cast<std::size_t>(beside * w)];
            for (int x = left; x <= right; ++x)
                if (other[x] && (x == left || !other[x - 1])) stack.push_back(beside * w + x);
        }
    }
    for (int start = 0; start < w * h; ++start) {
        if (!open[static_cast<std::size_t>(start)]) continue;
        // Collect one pocket of see-through pixels (only while it can still be small) and
        // whether it reaches the border.
        region.clear();
        stack.assign(1, start);
        open[static_cast<std::size_t>(start)] = 0;
        bool border = false;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            if (region.size() < limit) region.push_back(i);
            int x = i % w, y = i / w;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) border = true;
            const int next[4] = {x > 0 ? i - 1 : -1, x < w - 1 ? i + 1 : -1, y > 0 ? i - w : -1,
                                 y < h - 1 ? i + w : -1};
            for (int j : next) {
                if (j < 0 || !open[static_cast<std::size_t>(j)]) continue;
                open[static_cast<std::size_t>(j)] = 0;
                stack.push_back(j);
            }
        }
        if (border || region.size() >= limit) continue;
        // Fill the pocket and the soft pixels around it, so no light rim is left inside.
        for (int i : region)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    engine::BlendPixel(image, i % w + dx, i / w + dy, fill);
    }
}

void StrokeHexRows(Image& image, Vec2 first, Vec2 end, float step, float rowStep, float radius,
                   float rotation, float width, Color color, const Image* within) {
    const float mid = std::ceil(radius + width) + 1;  // the strip's centre line, in whole units
    const int stripWidth = static_cast<int>(std::ceil(end.x + radius + width)) + 1;
    std::shared_ptr<const Image> strips[2];
    for (int parity = 0; parity < 2; ++parity) {
        // Several pictures have the same honeycomb: its strips are painted once for them.
        const std::string key =
            "hex strip" + Key({first.x, end.x, step, radius, rotation, width, color.r, color.g,
                               color.b, color.a, image.scale, float(parity)});
        strips[parity] = Shared(key, [&] {
            Image strip =
                engine::MakeImage(stripWidth, static_cast<int>(2 * mid), {0, 0, 0, 0}, image.scale);
            // The outlines of a strip do not touch, so one stroke of them all paints them alike.
            std::vector<engine::Path> outlines;
            for (float x = first.x + static_cast<float>(parity) * step / 2; x < end.x; x += step)
                outlines.push_back(engine::RegularPolygon({x, mid}, radius, 6, rotation));
            engine::StrokePaths(strip, outlines, width, color, true);
            return strip;
        });
    }
    int row = 0;
    for (float y = first.y; y < end.y; y += rowStep, ++row) {
        const int top = static_cast<int>(std::lround(y - mid));
        if (!within) {
            engine::Composite(image, *strips[row % 2], 0, top);
            continue;
        }
        // The strip put in place as a layer of the picture, and through the shape at once.
        Image strip = *strips[row % 2];
        strip.originX = image.originX;
        strip.originY = image.originY + static_cast<int>(std::lround(float(top) * image.scale));
        engine::Composite(image, strip, *within);
    }
}

void PaintGlow(Image& image, Vec2 centre, float radius, Color color) {
    engine::FillCircle(image, centre, radius,
                       Paint::Radial(centre, radius,
                                     {{0, color},
                                      {0.4f, engine::WithAlpha(color, color.a * 0.45f)},
                                      {1, engine::WithAlpha(color, 0)}}));
}

}  // namespace hexapop::art
