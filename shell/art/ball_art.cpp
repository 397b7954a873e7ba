#include "shell/art/ball_art.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "platform/gfx/colour_space.h"
#include "shell/art/art_kit.h"
#include "shell/art/game_art.h"

namespace hexapop {

namespace {

// Ball colours in L*C*h. Painted, every pair of balls differs in lightness as seen with normal
// colour vision (median L* at least 4.5 apart) and as seen with protanopia or deuteranopia (at
// least 2.8 apart, simulated), and stays far apart in colour for all three dichromacies. Reds
// darken for a protan viewer and lighten for a deutan one, so the lightness, chroma and hue of
// each colour came from a search over the painted balls in all three views at once, each hue
// kept within 12 degrees of its name. A chroma beyond sRGB is lowered to fit, never the
// lightness.
struct Lch {
    float L, C, h;
};
constexpr std::array<Lch, kBallColourCount> kPalette = {{
    {44.7f, 105, 40},   // 0 red
    {92.0f, 90, 102},   // 1 yellow
    {49.0f, 110, 278},  // 2 blue
    {57.1f, 63, 152},   // 3 green
    {28.0f, 40, 329},   // 4 purple
    {62.5f, 106, 60},   // 5 orange
    {83.9f, 100, 235},  // 6 cyan
    {67.6f, 36, 349},   // 7 pink
    {78.6f, 81, 141},   // 8 lime
    {33.0f, 36, 38},    // 9 brown
    {38.6f, 77, 321},   // 10 magenta
    {73.1f, 76, 303},   // 11 lavender
}};

}  // namespace

engine::Color BallColour(int id) {
    const Lch& c = kPalette[static_cast<std::size_t>(id) % kPalette.size()];
    return engine::FromLchInGamut(c.L, c.C, c.h);
}

namespace art {

using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Vec2;

namespace {

// Direction of `v` in degrees, counter-clockwise on screen from pointing right.
float Angle(Vec2 v) {
    return std::atan2(-v.y, v.x) * 57.29578f;
}

// The outline of the disc (centre, radius) less the disc (cut, cutRadius), which overlaps its
// edge: the outer rim away from the cut, then the cut's rim back inside the disc.
engine::Path Crescent(Vec2 centre, float radius, Vec2 cut, float cutRadius) {
    float d = (cut - centre).Length(), toCut = Angle(cut - centre);
    float half =
        std::acos((radius * radius + d * d - cutRadius * cutRadius) / (2 * radius * d)) * 57.29578f;
    engine::Path path =
        engine::ArcPoints(centre, radius, radius, toCut + half, toCut + 360 - half, 48);
    // Back along the cut's rim from the outer arc's end to its start, through the side that
    // faces the disc's centre.
    float from = Angle(path.back() - cut), to = Angle(path.front() - cut);
    float through = toCut + 180;
    auto wrap = [&](float a) { return a - 360 * std::floor((a - from) / 360); };
    float ccw = wrap(to), mid = wrap(through);
    engine::Path inner =
        engine::ArcPoints(cut, cutRadius, cutRadius, from, mid < ccw ? ccw : ccw - 360, 32);
    path.insert(path.end(), inner.begin() + 1, inner.end() - 1);
    return path;
}

// The symbol of colour id `id` in `color`, about `size` pixels across, centred on `c`.
void PaintSymbol(Image& image, int id, Vec2 c, float size, Color color) {
    float s = size / 2;
    switch (id % kBallColourCount) {
        case 0:  // dot
            engine::FillCircle(image, c, s * 0.6f, color);
            break;
        case 1:  // triangle
            FillRoundedPolygon(image, engine::RegularPolygon(c + Vec2{0, s * 0.12f}, s, 3),
                               s * 0.2f, color);
            break;
        case 2:  // square
            engine::FillRoundedRect(image, c.x - s * 0.82f, c.y - s * 0.82f, s * 1.64f, s * 1.64f,
                                    s * 0.2f, color);
            break;
        case 3:  // diamond, taller than wide
            FillRoundedPolygon(image,
                               {c + Vec2{0, -s * 1.15f}, c + Vec2{s * 0.8f, 0},
                                c + Vec2{0, s * 1.15f}, c + Vec2{-s * 0.8f, 0}},
                               s * 0.15f, color);
            break;
        case 4:  // star
            FillRoundedPolygon(image,
                               engine::StarPoints(c + Vec2{0, s * 0.06f}, s * 1.05f, s * 0.45f, 5),
                               s * 0.1f, color);
            break;
        case 5:  // plus
            engine::StrokePaths(image,
                                {{c + Vec2{-s * 0.8f, 0}, c + Vec2{s * 0.8f, 0}},
                                 {c + Vec2{0, -s * 0.8f}, c + Vec2{0, s * 0.8f}}},
                                s * 0.5f, color);
            break;
        case 6:  // heart
            engine::FillPolygon(image, engine::HeartPoints(c, s * 2.0f), color);
            break;
        case 7:  // chevron pointing up
            engine::StrokePath(image,
                               {c + Vec2{-s * 0.75f, s * 0.4f}, c + Vec2{0, -s * 0.4f},
                                c + Vec2{s * 0.75f, s * 0.4f}},
                               s * 0.55f, color);
            break;
        case 8:  // ring
            engine::FillRing(image, c, s * 0.68f, s * 0.44f, color);
            break;
        case 9:  // cross
            engine::StrokePaths(image,
                                {{c + Vec2{-s * 0.6f, -s * 0.6f}, c + Vec2{s * 0.6f, s * 0.6f}},
                                 {c + Vec2{-s * 0.6f, s * 0.6f}, c + Vec2{s * 0.6f, -s * 0.6f}}},
                                s * 0.45f, color);
            break;
        case 10:  // crescent
            engine::FillPolygon(
                image, Crescent(c, s * 0.9f, c + Vec2{s * 0.45f, -s * 0.3f}, s * 0.72f), color);
            break;
        default:  // two bars
            for (float side : {-1.0f, 1.0f})
                engine::FillRoundedRect(image, c.x + side * s * 0.42f - s * 0.22f, c.y - s * 0.8f,
                                        s * 0.44f, s * 1.6f, s * 0.2f, color);
            break;
    }
}

// Soft ring of `color` plus four twinkles: the marker's halo.
void PaintSparkle(Image& image, Vec2 c, float r, Color color) {
    FillRoundedPolygon(image, engine::StarPoints(c, r, r * 0.28f, 4), r * 0.1f, color);
}

}  // namespace

Image PaintBall(int id, bool withSymbol, float scale) {
    const int size = kBallPixels;
    const float R = size / 2.0f - 0.5f;
    const Vec2 c{size / 2.0f, size / 2.0f};
    const Color base = BallColour(id);
    const Color white{1, 1, 1, 1};
    Image ball = engine::MakeImage(size, size, {0, 0, 0, 0}, scale);
    const Color cover{0, 0, 0, 1};
    // Every ball has the same shapes in other colours: their coverage is painted once for all
    // of them (at this scale) and each ball's colours go on through it.
    auto shape = [&](const char* name, const std::function<void(Image&)>& paint) {
        return Shared(std::string("ball ") + name + Key({scale}), [&] {
            Image layer = engine::MakeLayer(ball);
            paint(layer);
            return layer;
        });
    };
    auto body = shape("body", [&](Image& layer) { engine::FillCircle(layer, c, R, cover); });
    // Body: lit from the upper left, darkening towards the rim.
    engine::FillThrough(ball, *body,
                        Paint::Radial(c + Vec2{-0.3f * R, -0.35f * R}, 1.45f * R,
                                      {{0, engine::Mix(base, white, 0.42f)},
                                       {0.35f, base},
                                       {0.75f, engine::Shade(base, 0.78f)},
                                       {1, engine::Shade(base, 0.55f)}}));
    // Light bounced up from below, kept inside the ball.
    const Vec2 low = c + Vec2{0.12f * R, 0.62f * R};
    engine::FillThrough(
        ball,
        *shape("bounce",
               [&](Image& layer) {
                   engine::FillEllipse(layer, low, 0.62f * R, 0.34f * R, cover, -15);
                   engine::ClipToAlpha(layer, *body);
               }),
        Paint::Radial(low, 0.62f * R,
                      {{0, engine::WithAlpha(engine::Mix(base, white, 0.55f), 0.5f)},
                       {1, engine::WithAlpha(base, 0)}},
                      1.8f));
    // Rim: a dark edge keeps the ball apart from its neighbours and the background.
    engine::FillThrough(
        ball,
        *shape("rim", [&](Image& layer) { engine::FillRing(layer, c, R - 1.5f, 3.0f, cover); }),
        engine::WithAlpha(engine::Shade(base, 0.4f), 0.8f));
    // Highlights, white on every ball: a broad soft one and a small sharp glint.
    engine::Composite(ball,
                      *shape("highlights",
                             [&](Image& layer) {
                                 Vec2 h = c + Vec2{-0.3f * R, -0.44f * R};
                                 engine::FillEllipse(layer, h, 0.42f * R, 0.25f * R,
                                                     Paint::Radial(h, 0.42f * R,
                                                                   {{0, Color{1, 1, 1, 0.85f}},
                                                                    {0.6f, Color{1, 1, 1, 0.35f}},
                                                                    {1, Color{1, 1, 1, 0}}},
                                                                   1.7f),
                                                     32);
                                 engine::FillCircle(layer, c + Vec2{-0.45f * R, -0.5f * R},
                                                    0.085f * R, Color{1, 1, 1, 0.95f});
                             }),
                      0, 0);
    if (withSymbol) {
        bool light = engine::ToLab(base).L >= 62;
        Color ink = light ? Color{0.08f, 0.08f, 0.2f, 0.9f} : Color{1, 1, 1, 0.95f};
        Color edge = light ? Color{1, 1, 1, 0.45f} : Color{0, 0, 0.1f, 0.45f};
        Vec2 at = c + Vec2{0, 0.06f * R};
        // Every symbol keeps within its size of its centre.
        const float reach = 0.72f * R + engine::BlurReach(1.5f, scale);
        Image symbol = engine::MakeLayer(ball, at.x - reach, at.y - reach, 2 * reach, 2 * reach);
        PaintSymbol(symbol, id, at, 0.72f * R, ink);
        engine::DrawShadow(ball, symbol, 0, 0, 0, 1.5f, 1.5f, edge);
        engine::Composite(ball, symbol, 0, 0);
    }
    return ball;
}

Image PaintBonusMarker(int multiplier, float scale) {
    const int size = 160;
    const Vec2 c{size / 2.0f, size / 2.0f};
    const float ring = kBallPixels / 2.0f + 8;
    Color tier = multiplier == 2   ? engine::Hex(0x3ee07a)
                 : multiplier == 3 ? engine::Hex(0xffa526)
                                   : engine::Hex(0xff4fc1);
    Image image = engine::MakeImage(size, size, {0, 0, 0, 0}, scale);
    // Glow and ring around the ball: a glow is one colour, so only its shape is blurred.
    Image glow = engine::MakeLayer(image);
    engine::FillRing(glow, c, ring, 10, Color{1, 1, 1, 1});
    engine::DrawShadow(image, glow, 0, 0, 0, 0, 5, engine::WithAlpha(tier, 0.9f));
    engine::FillRing(image, c, ring, 6,
                     Paint::Linear({0, c.y - ring}, {0, c.y + ring},
                                   {{0, engine::Mix(tier, {1, 1, 1, 1}, 0.6f)}, {1, tier}}));
    for (int i = 0; i < 4; ++i) {
        float a = 45.0f + 90.0f * static_cast<float>(i);
        PaintSparkle(image, engine::PointOnCircle(c, ring, a), i % 2 ? 9 : 13, Color{1, 1, 1, 1});
    }
    // Tag with the multiplier at the lower right.
    Vec2 tag = c + Vec2{36, 44};
    engine::FillRoundedRect(image, tag.x - 30, tag.y - 19, 60, 38, 19, engine::Shade(tier, 0.55f));
    engine::FillRoundedRect(image, tag.x - 28, tag.y - 17, 56, 34, 17,
                            Paint::Linear({0, tag.y - 17}, {0, tag.y + 17},
                                          {{0, engine::Mix(tier, {1, 1, 1, 1}, 0.3f)}, {1, tier}}));
    TextStyle style;
    style.capHeight = 22;
    style.outline = 0.1f;
    style.outlineColor = engine::Shade(tier, 0.4f);
    style.shadow = 0.03f;
    const char label[] = {'x', static_cast<char>('0' + multiplier), 0};
    PaintText(image, label, tag + Vec2{0, 1}, style);
    return image;
}

Image PaintPopEffect(float scale) {
    const int size = 224;
    const Vec2 c{size / 2.0f, size / 2.0f};
    Image image = engine::MakeImage(size, size, {0, 0, 0, 0}, scale);
    Image halo = engine::MakeLayer(image);
    engine::FillRing(halo, c, 62, 14, Color{1, 1, 1, 1});
    engine::DrawShadow(image, halo, 0, 0, 0, 0, 6, Color{1, 1, 1, 0.6f});
    engine::FillRing(image, c, 62, 4, Color{1, 1, 1, 0.75f});
    for (int i = 0; i < 8; ++i) {
        float a = 22.5f + 45.0f * static_cast<float>(i);
        Vec2 dir = engine::PointOnCircle({0, 0}, 1, a);
        // Droplets thrown outwards, each a short tapered streak.
        Vec2 from = c + dir * 74.0f, to = c + dir * 96.0f;
        engine::StrokeLine(image, from, to, 9, Color{1, 1, 1, 0.9f});
        engine::FillCircle(image, c + dir * 104.0f, 5, Color{1, 1, 1, 0.8f});
    }
    for (int i = 0; i < 8; ++i) {
        float a = 45.0f * static_cast<float>(i);
        PaintSparkle(image, engine::PointOnCircle(c, 44 + (i % 2) * 14.0f, a), i % 2 ? 8 : 11,
                     Color{1, 0.97f, 0.8f, 0.95f});
    }
    return image;
}

}  // namespace art
}  // namespace hexapop
