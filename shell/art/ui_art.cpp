/*
 * Paints the shell's interface pictures: buttons, panel, title ribbon, top bar, badge, level
 * faces, lock, stars, input field and logo. A painter works in fixed units on a transparent
 * canvas, whose `scale` sets how many pixels a unit gets, and lays its parts from back to front,
 * so the order of the calls decides what hides what. Extra layers serve as shapes for shadows and
 * as masks that hold rays, patterns and shine inside an outline. The painters keep nothing of
 * their own between calls; the round button's body and the ribbon's shadow come from `Shared`,
 * under a key that must hold every input the picture depends on.
 */
#include "shell/art/ui_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gfx/lettering.h"
#include "platform/gfx/shapes.h"
#include "shell/art/ball_art.h"
#include "shell/art/game_art.h"
#include "shell/art/icons.h"

namespace hexapop::art {

using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Path;
using engine::Vec2;

namespace {

// Opaque, so that in the shape and mask layers it stands for full coverage.
const Color kWhite{1, 1, 1, 1};

// Starts fully transparent, so that what is not painted stays see-through. Sizes are in units: the
// same drawing calls serve any `scale`.
Image Canvas(int width, int height, float scale) {
    return engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
}

// A path rotated by `degrees` (counter-clockwise on screen) about `pivot`.
Path Rotated(const Path& path, Vec2 pivot, float degrees) {
    // The signs suit a y axis that points down: at 90 degrees the offset (1, 0) becomes (0, -1),
    // which is up on screen.
    float a = degrees * 3.14159265f / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    Path out;
    for (Vec2 p : path) {
        Vec2 d = p - pivot;
        out.push_back(pivot + Vec2{d.x * c + d.y * s, -d.x * s + d.y * c});
    }
    return out;
}

}  // namespace

Image PaintRoundButton(int size, Color base, const Icon& icon, float scale) {
    float margin = size * 0.08f, d = size - 2 * margin;
    // Several buttons share a size and a colour: the body is painted once for them.
    Image image = *Shared("round" + Key({float(size), base.r, base.g, base.b, base.a, scale}), [&] {
        Image body = Canvas(size, size, scale);
        PaintCandyBody(body, margin, margin, d, d, d / 2, base);
        return body;
    });
    // The icon is painted after the shared step and is not in the key, so one body serves
    // different icons. Painting anything icon-specific inside the lambda would show it on other
    // buttons too.
    float lip = d * 0.085f;
    PaintIcon(image, icon, {size / 2.0f, margin + (d - lip) / 2}, d * 0.56f, base);
    return image;
}

// Paints a pill with an optional icon on a darker disc near its left end. An empty `icon` returns
// the bare body, without the disc.
Image PaintWideButton(int width, int height, Color base, const Icon& icon, bool pressed,
                      float scale) {
    Image image = Canvas(width, height, scale);
    float margin = height * 0.1f;
    float bw = width - 2 * margin, bh = height - 2 * margin;
    PaintCandyBody(image, margin, margin, bw, bh, bh / 2, base, pressed);
    if (!icon) return image;
    // A pressed face sits lower and has a thinner lip, and the disc is centred in what is left.
    // For height 150, `bh` is 120: unpressed the lip is 10.2 and the disc's centre is at 69.9;
    // pressed the drop is 6.6, the lip is held at its minimum of 4, and the centre moves to 76.3.
    float drop = pressed ? bh * 0.055f : 0.0f;
    float lip = std::max(4.0f, bh * (pressed ? 0.03f : 0.085f));
    Vec2 disc{margin + bh * 0.52f, margin + drop + (bh - drop - lip) / 2};
    float r = bh * 0.36f;
    // The disc's rim, 2 units wide once the smaller disc covers the middle.
    engine::FillCircle(image, disc, r + 2, engine::WithAlpha(engine::Shade(base, 0.45f), 0.6f));
    engine::FillCircle(
        image, disc, r,
        Paint::Linear({0, disc.y - r}, {0, disc.y + r},
                      {{0, engine::Shade(base, 0.62f)}, {1, engine::Shade(base, 0.85f)}}));
    // The icon's base is a shade within the disc's gradient, 0.62 to 0.85, since it lies on the
    // disc and not on the button's own colour.
    PaintIcon(image, icon, disc, bh * 0.46f, engine::Shade(base, 0.72f));
    return image;
}

Image PaintPanel(int width, int height, float scale) {
    Image image = Canvas(width, height, scale);
    const float m = 36, radius = 70;
    float w = width - 2 * m, h = height - 2 * m;
    // The shadow's shape is the frame's outline, with the same rectangle and radius, so the two
    // must change together.
    Image shape = engine::ShadowLayer(image, m, m, w, h, 14);
    engine::FillRoundedRect(shape, m, m, w, h, radius, kWhite);
    // The frame, opaque, covers the panel's rectangle inset by 0.3 of its radius.
    const float in = radius * 0.3f;
    // The inset must keep the rectangle's corners inside the rounded ones. With radius 70 it is
    // 21, which puts a corner 49 * 1.414 = 69.3 from the centre of the rounding, just under 70. An
    // inset below about 0.293 of the radius would poke out past the frame.
    engine::DrawShadow(image, shape, 0, 0, 0, 14, 14, {0.0f, 0.0f, 0.08f, 0.5f},
                       {m + in, m + in, w - 2 * in, h - 2 * in});
    // Frame, then the body inside it.
    engine::FillRoundedRect(
        image, m, m, w, h, radius,
        Paint::Linear({0, m}, {0, m + h},
                      {{0, engine::Hex(0xa9bcff)}, {1, engine::Hex(0x5566d6)}}));
    // The frame's thickness. Taking it off the radius as well gives both outlines the same corner
    // centres, so the frame stays equally thick round the bends.
    const float f = 16;
    engine::FillRoundedRect(
        image, m + f, m + f, w - 2 * f, h - 2 * f, radius - f,
        Paint::Linear({0, m + f}, {0, m + h - f},
                      {{0, engine::Hex(0x4658cf)}, {1, engine::Hex(0x26308c)}}));
    engine::StrokeRoundedRect(image, m, m, w, h, radius, 4, engine::Hex(0x1b2266, 0.9f));
    engine::StrokeRoundedRect(image, m + f, m + f, w - 2 * f, h - 2 * f, radius - f, 3,
                              engine::Hex(0x1b2266, 0.6f));
    // Soft sheen over the top and a faint hex pattern inside.
    Image body = Canvas(width, height, scale);
    // Only a mask: it is 4 units inside the body's edge, with the radius reduced to match, and
    // keeps the hex lines off the frame and its inner outline.
    engine::FillRoundedRect(body, m + f + 4, m + f + 4, w - 2 * f - 8, h - 2 * f - 8,
                            radius - f - 4, kWhite);
    StrokeHexRows(image, {m + 40, m + 40}, {m + w, m + h}, 80, 70, 30, 0, 3, Color{1, 1, 1, 0.05f},
                  &body);
    float sy = m + f + 8;
    // The sheen reaches zero alpha exactly at the strip's lower edge, so no line shows where it
    // ends.
    engine::FillRoundedRect(image, m + f + 24, sy, w - 2 * f - 48, h * 0.16f, radius - f - 10,
                            Paint::Linear({0, sy}, {0, sy + h * 0.16f},
                                          {{0, Color{1, 1, 1, 0.22f}}, {1, Color{1, 1, 1, 0}}}));
    return image;
}

Image PaintTitle(std::string_view text, Color ribbon, float scale) {
    const int width = 1000, height = 270;
    const float bx0 = 110, bx1 = 890, by0 = 50, by1 = 200;
    Color dark = engine::Shade(ribbon, 0.62f), fold = engine::Shade(ribbon, 0.4f);
    Color line = engine::Shade(ribbon, 0.35f);
    // Lets both ends be described by the left one's coordinates: 18 stays 18 on the left and
    // becomes 982 on the right.
    auto mirror = [&](float side, float v) { return side < 0 ? v : width - v; };
    auto tail = [&](float side) {
        auto x = [&](float v) { return mirror(side, v); };
        // A swallowtail: the last point is the notch, at half the tail's height, (96 + 238) / 2 =
        // 167. The inner edge at 160 runs 50 units behind the band, which starts at 110.
        return Path{{x(18), 96}, {x(160), 96}, {x(160), 238}, {x(18), 238}, {x(72), 167}};
    };
    // The ribbon's shadow goes under everything, and is the same under every title.
    Image image = *Shared("ribbon shadow" + Key({scale}), [&] {
        // Scale is the only input here that varies, so it is the whole key. Text or ribbon colour
        // must not be used inside, or one title's would turn up under another.
        Image canvas = Canvas(width, height, scale);
        Image shape = engine::ShadowLayer(canvas, 0, 0, width, height, 8);
        // Tails and band go into one shape, so that the shadow is not darker where they overlap.
        // The folds lie within the tails and add nothing to it.
        for (float side : {-1.0f, 1.0f}) engine::FillPolygon(shape, tail(side), kWhite);
        engine::FillRoundedRect(shape, bx0, by0, bx1 - bx0, by1 - by0, 28, kWhite);
        engine::DrawShadow(canvas, shape, 0, 0, 0, 10, 8, {0, 0, 0.08f, 0.45f});
        return canvas;
    });
    for (float side : {-1.0f, 1.0f}) {
        auto x = [&](float v) { return mirror(side, v); };
        // The fold joining band and tail: a triangle from the band's lower edge at 200 down to the
        // tail's at 238. It goes over the tail and its outline, and before the band, which then
        // covers their upper part.
        Path flap = {{x(bx0), by1}, {x(160), by1}, {x(160), 238}};
        FillRoundedPolygon(
            image, tail(side), 6,
            Paint::Linear({0, 96}, {0, 238}, {{0, dark}, {1, engine::Shade(dark, 0.85f)}}));
        engine::StrokePath(image, tail(side), 4, line, true);
        engine::FillPolygon(image, flap, fold);
    }
    engine::FillRoundedRect(image, bx0, by0, bx1 - bx0, by1 - by0, 28,
                            Paint::Linear({0, by0}, {0, by1},
                                          {{0, engine::Mix(ribbon, kWhite, 0.28f)},
                                           {0.5f, ribbon},
                                           {1, engine::Shade(ribbon, 0.82f)}}));
    engine::StrokeRoundedRect(image, bx0, by0, bx1 - bx0, by1 - by0, 28, 4, line);
    engine::StrokeRoundedRect(image, bx0 + 9, by0 + 9, bx1 - bx0 - 18, by1 - by0 - 18, 20, 3,
                              Color{1, 1, 1, 0.35f});
    // Stitches along the band.
    for (float x = bx0 + 40; x < bx1 - 30; x += 34) {
        // Stitches of 16 with gaps of 18. They start at 150, and the last one starts at 830 and
        // ends at 846, which leaves 40 units of band on the left and 44 on the right. The upper
        // row is light and the lower one dark.
        engine::StrokeLine(image, {x, by0 + 18}, {x + 16, by0 + 18}, 3, Color{1, 1, 1, 0.28f});
        engine::StrokeLine(image, {x, by1 - 18}, {x + 16, by1 - 18}, 3, Color{0, 0, 0, 0.18f});
    }
    TextStyle style;
    style.capHeight = 78;
    style.outline = 0.11f;
    style.top = kWhite;
    style.bottom = engine::Hex(0xfff1b8);
    style.outlineColor = engine::Shade(ribbon, 0.3f);
    // The style is filled in before it is handed to `FitCapHeight`, whose result replaces the 78.
    // The text gets 890 - 110 - 80 = 700 units, 40 clear at either end of the band.
    style.capHeight = FitCapHeight(text, bx1 - bx0 - 80, style);
    PaintText(image, text, {width / 2.0f, (by0 + by1) / 2 - 2}, style);
    return image;
}

Image PaintTopBar(float scale) {
    const int width = 1080, height = 220;
    Image image = Canvas(width, height, scale);
    const float bottom = 190;
    // The shadow under the bar starts 10 units above the bar's edge, so that no gap opens between
    // them, and fades to nothing at 220, the canvas's last row, so that it is not cut off.
    engine::FillRoundedRect(
        image, 0, bottom - 10, width, 40, 0,
        Paint::Linear({0, bottom - 4}, {0, bottom + 30},
                      {{0, Color{0, 0, 0.05f, 0.35f}}, {1, Color{0, 0, 0.05f, 0}}}));
    engine::FillRoundedRect(
        image, 0, 0, width, bottom, 0,
        Paint::Linear({0, 0}, {0, bottom},
                      {{0, engine::Hex(0x0c1338, 0.95f)}, {1, engine::Hex(0x1d2a6e, 0.88f)}}));
    // Holds the hex pattern to the bar itself; without it, lines could run into the shadow strip
    // below 190.
    Image mask = Canvas(width, height, scale);
    engine::FillRoundedRect(mask, 0, 0, width, bottom, 0, kWhite);
    StrokeHexRows(image, {0, 20}, {width + 30.0f, bottom}, 60, 52, 22, 0, 2, Color{1, 1, 1, 0.05f},
                  &mask);
    // The glow along the edge: a strip of the line's width and the blur's reach.
    const float reach = 3 + engine::BlurReach(5, scale);
    Image edge = engine::MakeLayer(image, 0, bottom - reach, width, 2 * reach);
    // The line starts and ends 10 units outside the canvas, so its ends do not show.
    engine::StrokeLine(edge, {-10, bottom}, {width + 10.0f, bottom}, 6, kWhite);
    // A shadow without offset and in a bright colour makes the glow; the thinner bright line then
    // goes on top.
    engine::DrawShadow(image, edge, 0, 0, 0, 0, 5, engine::Hex(0x55e0ff));
    engine::StrokeLine(image, {-10, bottom}, {width + 10.0f, bottom}, 4, engine::Hex(0x8ff0ff));
    return image;
}

// The colour is picked for 2 and for 3, and every other multiplier shares the third one.
Image PaintBadge(int multiplier, float scale) {
    const int size = 200;
    const Vec2 c{size / 2.0f, size / 2.0f};
    Color tier = multiplier == 2   ? engine::Hex(0x2fcf6a)
                 : multiplier == 3 ? engine::Hex(0xff9a1f)
                                   : engine::Hex(0xf03fb0);
    Image image = Canvas(size, size, scale);
    Image shape = engine::ShadowLayer(image, 0, 0, size, size, 5);
    // The same centre and 14 points are used for the inner star below, so the two line up and
    // leave a rim of 8 units at the tips (86 - 78) and 7 in the notches (72 - 65).
    Path burst = engine::StarPoints(c, 86, 72, 14);
    engine::FillPolygon(shape, burst, kWhite);
    engine::DrawShadow(image, shape, 0, 0, 0, 6, 5, {0, 0, 0.08f, 0.45f});
    FillRoundedPolygon(image, burst, 6, engine::Shade(tier, 0.45f));
    FillRoundedPolygon(
        image, engine::StarPoints(c, 78, 65, 14), 6,
        Paint::Radial(c + Vec2{-20, -28}, 100, {{0, engine::Mix(tier, kWhite, 0.45f)}, {1, tier}}));
    engine::FillRing(image, c, 54, 3, Color{1, 1, 1, 0.45f});
    TextStyle style;
    style.capHeight = 62;
    style.outline = 0.1f;
    style.spacing = 0.02f;
    style.outlineColor = engine::Shade(tier, 0.3f);
    style.bottom = engine::Hex(0xfff1b8);
    // Room for one digit only, so `multiplier` must be 0 to 9: 2 gives "x2".
    const char label[] = {'x', static_cast<char>('0' + multiplier), 0};
    PaintText(image, label, c + Vec2{0, 4}, style);
    return image;
}

Image PaintTimeRushRays(float scale) {
    const int size = 640;
    const Vec2 c{size / 2.0f, size / 2.0f};
    Image image = Canvas(size, size, scale);
    Paint fade = Paint::Radial(c, size / 2.0f,
                               {{0, engine::Hex(0xffe27a, 0.75f)},
                                {0.55f, engine::Hex(0xffb726, 0.35f)},
                                {1, engine::Hex(0xff9a1f, 0)}});
    // The rays gathered in one layer; their radial paint, smooth and costly per pixel, is painted
    // at a quarter of the resolution, grown and put on through them at once.
    const int rays = 16;
    Image shape = Canvas(size, size, scale);
    for (int i = 0; i < rays; ++i) {
        // Sixteen rays stand 22.5 degrees apart and are 14 wide, which leaves gaps of 8.5. Their
        // tips lie on the radius where `fade` reaches zero alpha, so they melt away instead of
        // ending in an edge.
        float a = 360.0f * static_cast<float>(i) / rays;
        engine::FillPolygon(shape,
                            {c, engine::PointOnCircle(c, size / 2.0f, a - 7),
                             engine::PointOnCircle(c, size / 2.0f, a + 7)},
                            kWhite);
    }
    Image light = Canvas(size, size, scale / 4);
    // Painted a tenth beyond the canvas, so that the last row and column of coarse pixels are
    // covered whole and do not turn into a faint border when grown.
    engine::FillRoundedRect(light, 0, 0, size * 1.1f, size * 1.1f, 0, fade);
    // The light must be grown back to `scale` first, to match the layers it is combined with;
    // `shape` then lets it through only where there are rays.
    engine::Composite(image, engine::Grown(light, scale), shape);
    PaintGlow(image, c, size * 0.2f, engine::Hex(0xfff3c0, 0.6f));
    return image;
}

// Kind 0 gives a green face with a play icon, 1 a slate face with a lock badge, and any other
// value a gold face with rays. The level number is not painted here.
Image PaintLevelFace(int kind, float scale) {
    const int size = 220;
    Image image = Canvas(size, size, scale);
    const float m = 18, d = size - 2 * m;
    Color base = kind == 0 ? palette::kGreen : kind == 1 ? palette::kSlate : palette::kGold;
    PaintCandyBody(image, m, m, d, d, 46, base);
    // As on the round button, the face is the body without its lip: its centre is at about 102,
    // not at 110, the middle of the canvas.
    float lip = d * 0.085f;
    Vec2 face{size / 2.0f, m + (d - lip) / 2};
    if (kind == 0) {
        PaintIcon(image, IconPlay, face + Vec2{6, 0}, d * 0.5f, base);
    } else if (kind == 1) {
        // A small lock badge in the corner leaves the middle to the level number.
        Vec2 at{size - m - 30, size - m - 34};
        // The badge deliberately breaks the outline: its centre (172, 168) is 20 from the corner's
        // centre (156, 156), so with a radius of 31 it reaches 5 units past the corner's 46.
        engine::FillCircle(image, at, 31, engine::Hex(0x1b2150));
        engine::FillCircle(image, at, 27,
                           Paint::Linear({0, at.y - 27}, {0, at.y + 27},
                                         {{0, engine::Hex(0x3a4680)}, {1, engine::Hex(0x252e63)}}));
        PaintIcon(image, IconLock, at, 36, engine::Hex(0x252e63), engine::Hex(0xffd45a));
    } else {
        // Light rays behind the number of a cleared level.
        Image rays = Canvas(size, size, scale);
        // Twelve rays, 30 degrees apart and 12 wide. They run to 0.6 of `d` while their paint is
        // gone at 0.55, so their ends never show.
        for (int i = 0; i < 12; ++i) {
            float a = 30.0f * static_cast<float>(i);
            engine::FillPolygon(
                rays,
                {face, engine::PointOnCircle(face, d * 0.6f, a - 6),
                 engine::PointOnCircle(face, d * 0.6f, a + 6)},
                Paint::Radial(face, d * 0.55f,
                              {{0, Color{1, 1, 1, 0.35f}}, {1, Color{1, 1, 1, 0}}}));
        }
        // Keeps the rays 6 units inside the face and off the lip, which the mask leaves out.
        Image mask = Canvas(size, size, scale);
        engine::FillRoundedRect(mask, m + 6, m + 6, d - 12, d - lip - 12, 40, kWhite);
        engine::Composite(image, rays, mask);
    }
    return image;
}

Image PaintLock(float scale) {
    const int size = 128;
    Image image = Canvas(size, size, scale);
    const Vec2 c{size / 2.0f, size / 2.0f};
    Image shape = Canvas(size, size, scale);
    // The shackle is an upper half circle with two straight legs. The legs end at 4 below the
    // centre, 10 units under the top of the lock's body, so the body has to be painted after them.
    engine::StrokeArc(shape, c + Vec2{0, -14}, 27, 0, 180, 13, kWhite);
    engine::StrokeLine(shape, c + Vec2{-27, -14}, c + Vec2{-27, 4}, 13, kWhite);
    engine::StrokeLine(shape, c + Vec2{27, -14}, c + Vec2{27, 4}, 13, kWhite);
    engine::FillRoundedRect(shape, c.x - 40, c.y - 6, 80, 62, 14, kWhite);
    engine::DrawShadow(image, shape, 0, 0, 0, 4, 3, {0, 0, 0.1f, 0.5f});
    Paint steel = Paint::Linear(
        {c.x - 34, 0}, {c.x + 34, 0},
        {{0, engine::Hex(0xe8edf7)}, {0.5f, engine::Hex(0x9aa6bf)}, {1, engine::Hex(0xd5dcea)}});
    // All the dark strokes come before the steel ones: a dark leg painted later would cut across
    // the steel arc where they join. The widths, 15 and 10, leave an edge of 2.5 on each side.
    engine::StrokeArc(image, c + Vec2{0, -14}, 27, 0, 180, 15, engine::Hex(0x3b425c));
    engine::StrokeLine(image, c + Vec2{-27, -14}, c + Vec2{-27, 4}, 15, engine::Hex(0x3b425c));
    engine::StrokeLine(image, c + Vec2{27, -14}, c + Vec2{27, 4}, 15, engine::Hex(0x3b425c));
    engine::StrokeArc(image, c + Vec2{0, -14}, 27, 0, 180, 10, steel);
    engine::StrokeLine(image, c + Vec2{-27, -14}, c + Vec2{-27, 4}, 10, steel);
    engine::StrokeLine(image, c + Vec2{27, -14}, c + Vec2{27, 4}, 10, steel);
    // The body's outline: the gold part on top is 3 units smaller on every side.
    engine::FillRoundedRect(image, c.x - 40, c.y - 6, 80, 62, 14, engine::Hex(0x8a5a12));
    engine::FillRoundedRect(image, c.x - 37, c.y - 3, 74, 56, 12,
                            Paint::Linear({0, c.y - 3}, {0, c.y + 53},
                                          {{0, engine::Hex(0xffe47a)},
                                           {0.5f, engine::Hex(0xffb726)},
                                           {1, engine::Hex(0xd98a10)}}));
    engine::FillRoundedRect(image, c.x - 30, c.y, 60, 16, 8,
                            Paint::Linear({0, c.y}, {0, c.y + 16},
                                          {{0, Color{1, 1, 1, 0.5f}}, {1, Color{1, 1, 1, 0}}}));
    engine::FillCircle(image, c + Vec2{0, 20}, 8, engine::Hex(0x5a3a08));
    engine::StrokeLine(image, c + Vec2{0, 22}, c + Vec2{0, 36}, 6, engine::Hex(0x5a3a08));
    return image;
}

Image PaintPageDot(float scale) {
    const int size = 64;
    const Vec2 c{size / 2.0f, size / 2.0f};
    Image image = Canvas(size, size, scale);
    // What stays visible of this disc is a ring 5 units wide round the white dot.
    engine::FillCircle(image, c, 26, engine::Hex(0x10163a, 0.8f));
    engine::FillCircle(image, c, 21, kWhite);
    return image;
}

Image PaintStar(bool on, float scale) {
    const int size = 112;
    // A five-pointed star with a point at the top reaches 50 above its centre but only about 40
    // below (50 times the cosine of 36 degrees). Moving the centre down by 3 evens this out and
    // still leaves room for the shadow.
    const Vec2 c{size / 2.0f, size / 2.0f + 3};
    Image image = Canvas(size, size, scale);
    // Both states share these outlines, so a star that is switched on keeps its place and size.
    Path outer = engine::StarPoints(c, 50, 24, 5);
    Path inner = engine::StarPoints(c, 43, 20.5f, 5);
    if (on) {
        Image shape = Canvas(size, size, scale);
        FillRoundedPolygon(shape, outer, 8, kWhite);
        engine::DrawShadow(image, shape, 0, 0, 0, 4, 3, {0, 0, 0.1f, 0.45f});
        FillRoundedPolygon(image, outer, 8, engine::Hex(0xa85a00));
        FillRoundedPolygon(image, inner, 7,
                           Paint::Radial(c + Vec2{-8, -14}, 52,
                                         {{0, engine::Hex(0xfff4a0)},
                                          {0.5f, engine::Hex(0xffcf2e)},
                                          {1, engine::Hex(0xff9a0e)}}));
        Image shine = Canvas(size, size, scale);
        FillRoundedPolygon(shine, engine::StarPoints(c, 34, 15, 5), 5, Color{1, 1, 1, 0.55f});
        Image top = Canvas(size, size, scale);
        // Limits the shine to the upper part of the star: the ellipse ends 2 units below the
        // centre (-22 + 24).
        engine::FillEllipse(top, c + Vec2{-6, -22}, 40, 24, kWhite, 20);
        engine::Composite(image, shine, top);
    } else {
        FillRoundedPolygon(image, outer, 8, engine::Hex(0x10163a, 0.9f));
        FillRoundedPolygon(image, inner, 7,
                           Paint::Linear({0, c.y - 44}, {0, c.y + 40},
                                         {{0, engine::Hex(0x1f2757)}, {1, engine::Hex(0x39447e)}}));
    }
    return image;
}

Image PaintInputField(float scale) {
    const int width = 780, height = 150;
    Image image = Canvas(width, height, scale);
    const float m = 14, w = width - 2 * m, h = height - 2 * m, r = 40;
    engine::FillRoundedRect(image, m, m, w, h, r, engine::Hex(0x1b2266));
    engine::FillRoundedRect(image, m + 5, m + 5, w - 10, h - 10, r - 5, engine::Hex(0xf4f6ff));
    Image inner = Canvas(width, height, scale);
    // A shade under the upper edge that makes the field look sunken. The strip is 28 high and
    // fades out over just that height. It has square corners, so it is laid on through `mask`,
    // which has the field's own rounding.
    engine::FillRoundedRect(
        inner, m + 5, m + 5, w - 10, 28, 0,
        Paint::Linear({0, m + 5}, {0, m + 33},
                      {{0, Color{0.1f, 0.12f, 0.35f, 0.22f}}, {1, Color{0.1f, 0.12f, 0.35f, 0}}}));
    Image mask = Canvas(width, height, scale);
    engine::FillRoundedRect(mask, m + 5, m + 5, w - 10, h - 10, r - 5, kWhite);
    engine::Composite(image, inner, mask);
    return image;
}

Image PaintLogo(float scale) {
    const int width = 1040, height = 340;
    Image image = Canvas(width, height, scale);
    const std::string word = "HEXAPOP";
    // One ball colour per letter, read by the letter's index: a longer `word` needs more entries.
    const int colours[] = {0, 1, 2, 3, 5, 7, 10};
    // Letters set one by one, so that each can bounce and tilt, `gap` apart ink to ink. The
    // largest letters for which the word, outlines and rim included, fits the width.
    auto widthAt = [&](float cap) {
        float w = 0;
        for (char ch : word) w += engine::Lettering::Width(std::string(1, ch), cap);
        // Beside the letters this counts the gaps between them, an outline of 0.11 of the cap
        // height at both ends, and 5 units of rim at both ends.
        return w + cap * 0.06f * float(word.size() - 1) + cap * 0.22f + 10;
    };
    const float cap = 150 * std::min(1.0f, (width - 60) / widthAt(150));
    const float gap = cap * 0.06f, outline = cap * 0.11f;
    // Outline and rim are taken back out, as the pen follows the ink alone. The row of letters is
    // thus centred, and the outline spreads equally to both sides.
    float pen = (width - (widthAt(cap) - cap * 0.22f - 10)) / 2;
    std::vector<std::vector<Path>> letters;
    std::vector<Vec2> centres;
    for (std::size_t i = 0; i < word.size(); ++i) {
        std::string letter(1, word[i]);
        float w = engine::Lettering::Width(letter, cap);
        // Letters at even positions sit 9 units lower, those at odd positions 9 higher, since y
        // grows downwards.
        float bounce = (i % 2 ? -1.0f : 1.0f) * 9.0f;
        Vec2 centre{pen + w / 2, height / 2.0f + 12 + bounce};
        std::vector<Path> outlines = engine::Lettering::Centred(letter, centre, cap);
        // The word fans out round its middle letter, index 3 of seven, which stays upright: the
        // first leans 7.5 degrees to the left and the last 7.5 to the right.
        float tilt = (static_cast<float>(i) - 3.0f) * -2.5f;
        // All the paths of a letter turn about one shared centre, so its holes stay in place.
        for (Path& p : outlines) p = Rotated(p, centre, tilt);
        letters.push_back(outlines);
        centres.push_back(centre);
        pen += w + gap;
    }
    // The letters with their outline, all in one layer just large enough for them.
    Vec2 first{float(width), float(height)}, last{0, 0};
    for (const auto& outlines : letters)
        for (const Path& p : outlines)
            for (Vec2 q : p) {
                first = {std::min(first.x, q.x), std::min(first.y, q.y)};
                last = {std::max(last.x, q.x), std::max(last.y, q.y)};
            }
    auto around = [&](float room) {
        return engine::MakeLayer(image, first.x - room, first.y - room, last.x - first.x + 2 * room,
                                 last.y - first.y + 2 * room);
    };
    Image ink = around(outline + 2);
    for (const auto& outlines : letters) {
        // A stroke lies half on each side of its path, so twice `outline` gives the wanted width
        // outside the letter. The fill then closes the middle.
        engine::StrokePaths(ink, outlines, 2 * outline, palette::kNavy, true);
        engine::FillPaths(ink, outlines, palette::kNavy);
    }
    // Shadow and one shared rim first, so that no letter's outline cuts into its neighbour: the
    // outlined letters in white grown by a wider stroke (which covers the letters' edges).
    const float shadowBlur = 8;
    // The room must hold everything that is painted or blurred here: the rim's 5 units beyond the
    // outline, then the blur's reach, and 2 spare for soft edges.
    Image shape = around(outline + 5 + engine::BlurReach(shadowBlur, scale) + 2);
    engine::FillThrough(shape, ink, kWhite);
    for (const auto& outlines : letters)
        engine::StrokePaths(shape, outlines, 2 * outline + 10, kWhite, true);
    engine::DrawShadow(image, shape, 0, 0, 0, 14, shadowBlur, {0, 0, 0.1f, 0.55f});
    engine::Composite(image, shape, 0, 0);  // the rim: the shape is white
    // Comes after `shape` was filled from `ink` and before `ink` goes on: small gaps between
    // outlines would otherwise let the white rim below show through as specks.
    FillSmallHoles(ink, 300, palette::kNavy);
    engine::Composite(image, ink, 0, 0);
    for (std::size_t i = 0; i < letters.size(); ++i) {
        Color base = BallColour(colours[i]);
        Vec2 c = centres[i];
        // The letter rasterised once for its two paints.
        Vec2 low = c, high = c;
        for (const Path& p : letters[i])
            for (Vec2 q : p) {
                low = {std::min(low.x, q.x), std::min(low.y, q.y)};
                high = {std::max(high.x, q.x), std::max(high.y, q.y)};
            }
        Image letter =
            engine::MakeLayer(image, low.x - 2, low.y - 2, high.x - low.x + 4, high.y - low.y + 4);
        engine::FillPaths(letter, letters[i], kWhite);
        // The gradient is tied to the letter's own centre, so it moves with the bounce and every
        // letter has the same range of tones.
        engine::FillThrough(image, letter,
                            Paint::Linear({0, c.y - cap / 2}, {0, c.y + cap / 2},
                                          {{0, engine::Mix(base, kWhite, 0.35f)},
                                           {0.5f, base},
                                           {1, engine::Shade(base, 0.78f)}}));
        // Shine: the letter's top lit inside an ellipse across it, the ellipse as a radial
        // paint squashed to its shape that ends in about a pixel at its rim.
        const float rx = cap * 0.5f, ry = cap * 0.2f, rim = 1.0f - 1.0f / rx;
        // With a cap height of 150 the ellipse is 75 by 30 and its paint is squashed by 2.5. Its
        // centre is 63 above the letter's, so it spans 33 to 93 above; the letter's top is at 75,
        // and `letter` cuts off the rest.
        engine::FillThrough(
            image, letter,
            Paint::Radial(
                c + Vec2{-cap * 0.12f, -cap * 0.42f}, rx,
                {{0, Color{1, 1, 1, 0.45f}}, {rim, Color{1, 1, 1, 0.45f}}, {1, Color{1, 1, 1, 0}}},
                rx / ry));
    }
    // A few bubbles drifting off the word.
    const struct {
        float x, y, r;
        int colour;
    } bubbles[] = {{60, 70, 26, 6}, {985, 80, 30, 8}, {1005, 250, 18, 1}, {30, 250, 16, 5}};
    for (const auto& b : bubbles) {
        // A ball painted at the size it is shown: the ball's drawing at fewer pixels.
        int d = static_cast<int>(b.r * 2);
        // A ball drawing is `kBallPixels` units wide, so this scale makes it `d * scale` pixels
        // wide. For radius 26 that is 52 units on the logo.
        Image ball = PaintBall(b.colour, false, scale * float(d) / kBallPixels);
        // Must be set before compositing: the pixels now count at the logo's scale, so the ball
        // measures `d` units there and not `kBallPixels`.
        ball.scale = scale;
        engine::Composite(image, ball, static_cast<int>(b.x - b.r), static_cast<int>(b.y - b.r));
    }
    return image;
}

}  // namespace hexapop::art
