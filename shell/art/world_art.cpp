/*
 * Draws the pictures of the game world and its backgrounds from plain shapes. Each painter makes a
 * fresh canvas with a fixed size in units, hands `scale` to the canvas, and lays its shapes from
 * back to front, so the order of the calls is the depth of the pieces. Extra images serve as
 * helpers: a white silhouette clips a piece, and a white layer is blurred into a glow or outline
 * in another colour. The painters keep no state between calls, so they may run in any order.
 */
#include "shell/art/world_art.h"

#include <cmath>

#include "platform/gfx/shapes.h"
#include "shell/art/art_kit.h"
#include "shell/art/game_art.h"

namespace hexapop::art {

using engine::Color;
using engine::Hex;
using engine::Image;
using engine::Paint;
using engine::Path;
using engine::Vec2;

namespace {

// Besides being a visible colour, this fills helper layers of which only the coverage is used,
// with the final colour given when the layer is blurred or grown.
const Color kWhite{1, 1, 1, 1};
// A picture painted small may end in a part pixel (540 units at an eighth are 67.5 pixels):
// painting past its edge fills that pixel whole, so that it does not fade the edge when grown.
constexpr float kWholePixels = 1.1f;

// Big friendly eye: white, pupil looking towards `look`, two glints.
void PaintEye(Image& image, Vec2 c, float r, Vec2 look) {
    // The dark disc is 2.5 units wider than the white one painted over it, so only a thin rim of
    // it stays visible.
    engine::FillCircle(image, c, r + 2.5f, Hex(0x1a1030, 0.9f));
    engine::FillCircle(
        image, c, r, Paint::Linear({0, c.y - r}, {0, c.y + r}, {{0, kWhite}, {1, Hex(0xdfe6f5)}}));
    // The pupil moves by 0.28 of the radius for a `look` of length 1. Its own radius is 0.58, so
    // it reaches 0.86 of the eye and stays inside the white; a `look` longer than 1.5 would push
    // it over the rim.
    Vec2 p = c + look * (r * 0.28f);
    engine::FillCircle(image, p, r * 0.58f, Hex(0x1a1030));
    // Both glints are placed from the pupil's centre, not the eye's, so they follow it wherever it
    // looks.
    engine::FillCircle(image, p + Vec2{-r * 0.2f, -r * 0.22f}, r * 0.2f, kWhite);
    engine::FillCircle(image, p + Vec2{r * 0.2f, r * 0.2f}, r * 0.09f, Color{1, 1, 1, 0.8f});
}

// A polygon around a centre line whose width changes from `from` to `to` along it.
Path Tapered(const Path& line, float from, float to) {
    // The two sides are collected separately while walking the line once. The line needs at least
    // two points, because the position along it is divided by the number of points less one.
    Path left, right;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from its previous neighbour to its next one, which keeps
        // the sides smooth round a bend. The two end points have one neighbour, so they stand in
        // for the other themselves.
        Vec2 a = line[i == 0 ? 0 : i - 1], b = line[i + 1 < line.size() ? i + 1 : i];
        Vec2 d = (b - a).Normalized();
        Vec2 n{-d.y, d.x};
        float t = static_cast<float>(i) / static_cast<float>(line.size() - 1);
        // Half the width goes to each side. For a line going from 58 to 8, the middle point has t
        // = 0.5 and a full width of 33, so each side lies 16.5 away.
        float w = (from + (to - from) * t) / 2;
        left.push_back(line[i] + n * w);
        right.push_back(line[i] - n * w);
    }
    Path out = left;
    // The right side is added backwards, so the outline runs out along one side and returns along
    // the other. In forward order the polygon would cross itself.
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

// Samples a quadratic curve that starts at `a`, ends at `c` and is pulled towards `b` without
// generally touching it. Both ends are included, so 16 steps give 17 points; `steps` must be at
// least 1, as it is the divisor.
Path Quadratic(Vec2 a, Vec2 b, Vec2 c, int steps) {
    Path out;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        out.push_back(a * ((1 - t) * (1 - t)) + b * (2 * t * (1 - t)) + c * (t * t));
    }
    return out;
}

}  // namespace

// Every part is placed from the body centre `c`, so changing `c` moves the whole bird; the canvas
// must still have room for the beak, 122 units to the left. Tail and feet come before the body,
// which hides where they join it, and the wing and face come after.
Image PaintBird(float scale) {
    const int width = 280, height = 230;
    Image image = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    const Color body = Hex(0xff6a3d), dark = Hex(0xd8432a), belly = Hex(0xffe2b0);
    const Vec2 c{150, 112};
    // Tail feathers, behind the body on the right.
    for (int i = 0; i < 3; ++i) {
        // The three feathers fan out at -18, 2 and 22 degrees.
        float a = -18.0f + 20.0f * static_cast<float>(i);
        Vec2 tip = engine::PointOnCircle(c + Vec2{70, 0}, 48, a);
        // The ellipse is centred halfway between its root and the tip, 24 units out. With a half
        // length of 40 it also reaches 16 units back past the root, where the body painted later
        // covers it.
        engine::FillEllipse(image, (c + Vec2{70, 0} + tip) * 0.5f, 40, 15,
                            Paint::Linear(c + Vec2{60, 0}, tip, {{0, dark}, {1, Hex(0xffa23d)}}),
                            a);
    }
    // Feet that hold the ball below.
    for (float dx : {-18.0f, 14.0f}) {
        // The legs start 62 units below the centre while the body reaches down 72, so their upper
        // ends are hidden and no gap shows.
        Vec2 top = c + Vec2{dx, 62};
        engine::StrokePaths(image,
                            {{top, top + Vec2{0, 34}},
                             {top + Vec2{0, 34}, top + Vec2{-10, 44}},
                             {top + Vec2{0, 34}, top + Vec2{10, 44}}},
                            7, Hex(0xf0a020));
    }
    // A copy of the body without its dark rim, used below as the mask for the chest.
    Image silhouette = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    engine::FillEllipse(silhouette, c, 84, 72, kWhite);
    engine::FillEllipse(image, c, 86.5f, 74.5f, Hex(0x7a1e10));
    engine::FillEllipse(
        image, c, 84, 72,
        Paint::Radial(c + Vec2{-30, -40}, 130, {{0, Hex(0xffa070)}, {0.5f, body}, {1, dark}}));
    // The chest patch reaches 34 + 44 = 78 units below the centre, past the body's 72. It is
    // therefore painted on its own image and laid on through the silhouette, which cuts off what
    // sticks out.
    Image chest = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    engine::FillEllipse(chest, c + Vec2{-28, 34}, 60, 44,
                        Paint::Linear({0, c.y}, {0, c.y + 80}, {{0, belly}, {1, Hex(0xffc98a)}}));
    engine::Composite(image, chest, silhouette);
    // Crest.
    for (int i = 0; i < 3; ++i)
        engine::FillEllipse(image, c + Vec2{-40.0f + 16 * i, -74.0f + 4 * i}, 9, 22, dark,
                            -25.0f + 18 * i);
    // Wing, raised in flight.
    Vec2 w = c + Vec2{22, -6};
    // The wing's rim is the same ellipse grown by 3 units on each axis, turned by the same 28
    // degrees; change both together or the rim becomes uneven.
    engine::FillEllipse(image, w, 52, 30, Hex(0x7a1e10), 28);
    engine::FillEllipse(
        image, w, 49, 27,
        Paint::Linear(w + Vec2{0, -30}, w + Vec2{0, 30}, {{0, Hex(0xff8a50)}, {1, dark}}), 28);
    for (int i = 0; i < 3; ++i)
        engine::StrokeArc(image, w + Vec2{14.0f - 12 * i, 10.0f + 5 * i}, 22, 200, 260, 3,
                          Hex(0x9a2c18, 0.6f));
    // Face, on the left.
    PaintEye(image, c + Vec2{-46, -20}, 21, {-1, 0.1f});
    engine::FillEllipse(image, c + Vec2{-40, 14}, 14, 8, Hex(0xff4f7a, 0.45f));
    Path beak = {c + Vec2{-78, -6}, c + Vec2{-122, 6}, c + Vec2{-78, 22}};
    FillRoundedPolygon(image, beak, 8,
                       Paint::Linear(beak[0], beak[2], {{0, Hex(0xffd23a)}, {1, Hex(0xf09a18)}}));
    // The mouth line stops 6 units before the beak's tip, so the tip stays whole.
    engine::StrokeLine(image, c + Vec2{-80, 8}, c + Vec2{-116, 7}, 2.5f, Hex(0xa8600a, 0.7f));
    // Sheen on the head.
    engine::FillEllipse(image, c + Vec2{-18, -52}, 26, 10, Color{1, 1, 1, 0.35f}, 15);
    return image;
}

// The body is described twice with the same coordinates: first in white in `shape`, for the
// outline and the mask, and then piece by piece with its colours. A part that is moved or resized
// must change in both places, or its outline stays behind.
Image PaintDinosaur(float scale) {
    const int width = 320, height = 320;
    Image image = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    const Color green = Hex(0x4fc35a), dark = Hex(0x2f8f44), belly = Hex(0xd7f08a);
    const Color spike = Hex(0xff9a3c), line = Hex(0x1d5a2c);
    auto bodyPaint = [&](Vec2 light, float r) {
        return Paint::Radial(light, r, {{0, Hex(0x8be27a)}, {0.55f, green}, {1, dark}});
    };
    // Ground shadow.
    engine::FillEllipse(image, {160, 300}, 118, 14, Color{0, 0, 0.08f, 0.3f});
    // Collects the union of the body parts, so that the outline runs round the whole animal and
    // not round each ellipse where they overlap.
    Image shape = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    Path tail = Tapered(Quadratic({120, 235}, {40, 250}, {14, 196}, 16), 58, 8);
    // Back spikes along the head, neck and back.
    const Vec2 spikes[] = {{190, 62}, {150, 104}, {118, 150}, {84, 186}, {52, 210}};
    const float spikeAngles[] = {115, 130, 140, 150, 160};
    // The spikes go on the picture before the outline and the body, which then lie over their
    // bases where they overlap. The last one, on the tail, is smaller.
    for (int i = 0; i < 5; ++i) {
        float s = i == 4 ? 12 : 18;
        Vec2 base = spikes[i];
        Vec2 tip = engine::PointOnCircle(base, s * 1.5f, spikeAngles[i]);
        // `side` is at a right angle to the spike's direction, so the triangle is 2s wide at its
        // base and 1.5s tall: 36 by 27 units for the large ones and 24 by 18 for the last.
        Vec2 side = engine::PointOnCircle({0, 0}, s, spikeAngles[i] - 90);
        Path tri = {base + side, tip, base - side};
        FillRoundedPolygon(image, tri, 10, line);
        FillRoundedPolygon(image, tri, 5,
                           Paint::Linear(base, tip, {{0, Hex(0xff7a2a)}, {1, spike}}));
    }
    // Silhouette: tail, body, neck, head, legs.
    FillRoundedPolygon(shape, tail, 4, kWhite);
    engine::FillEllipse(shape, {150, 218}, 82, 70, kWhite);
    engine::FillEllipse(shape, {186, 150}, 44, 58, kWhite, -25);
    engine::FillEllipse(shape, {214, 98}, 70, 56, kWhite, 8);
    engine::FillRoundedRect(shape, 98, 250, 42, 56, 18, kWhite);
    engine::FillRoundedRect(shape, 170, 250, 42, 56, 18, kWhite);
    // Outline by drawing the silhouette a little bigger in the line colour.
    // One colour: only the shape's alpha is blurred.
    Image outline = engine::MakeLayer(image);
    engine::DrawShadow(outline, shape, 0, 0, 0, 0, 2, line);
    // One blurred layer is too faint at its edge to read as a line, so it is stacked four times.
    // Coverage of 0.4 grows to 1 - 0.6^4, about 0.87, while empty pixels stay empty.
    for (int i = 0; i < 4; ++i) engine::Composite(image, outline, 0, 0);
    // Colour pieces.
    FillRoundedPolygon(image, tail, 4, bodyPaint({70, 190}, 120));
    // The legs come before the body ellipse, which reaches down to 288 and covers their tops at
    // 250; only the feet show below it.
    engine::FillRoundedRect(image, 98, 250, 42, 56, 18, dark);
    engine::FillRoundedRect(image, 170, 250, 42, 56, 18, dark);
    engine::FillEllipse(image, {150, 218}, 82, 70, bodyPaint({120, 170}, 120));
    engine::FillEllipse(image, {186, 150}, 44, 58, bodyPaint({170, 110}, 80), -25);
    engine::FillEllipse(image, {214, 98}, 70, 56, bodyPaint({190, 60}, 110), 8);
    Image tummy = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    engine::FillEllipse(tummy, {176, 228}, 50, 56,
                        Paint::Linear({0, 170}, {0, 290}, {{0, belly}, {1, Hex(0xb7d868)}}), 10);
    // Laid on through the silhouette so that the lighter belly cannot spill over the outline.
    engine::Composite(image, tummy, shape);
    for (float y : {205.0f, 228.0f, 251.0f})
        engine::StrokeArc(image, {176, y - 30}, 40, 235, 305, 3, Hex(0x9cbf50, 0.8f));
    // Toes.
    for (float x : {106.0f, 119.0f, 132.0f, 178.0f, 191.0f, 204.0f})
        engine::FillCircle(image, {x, 302}, 5.5f, Hex(0xf4f7e8));
    // Little arm waving towards the launcher.
    engine::FillEllipse(image, {222, 200}, 12, 24, line, 55);
    engine::FillEllipse(image, {222, 200}, 9.5f, 21.5f, green, 55);
    // Face.
    PaintEye(image, {226, 84}, 20, {0.8f, 0.2f});
    engine::FillEllipse(image, {248, 118}, 14, 8, Hex(0xff6f8f, 0.5f));
    engine::StrokeArc(image, {246, 104}, 24, 230, 315, 5, line);
    engine::FillCircle(image, {276, 92}, 3.5f, line);
    // Sheen on the head and back.
    engine::FillEllipse(image, {200, 62}, 34, 12, Color{1, 1, 1, 0.3f}, 12);
    engine::FillEllipse(image, {118, 178}, 30, 10, Color{1, 1, 1, 0.22f}, 35);
    return image;
}

// The ring, the dots and the arrow head share the vertical line through `ball`, so the picture can
// turn about that point. The soft glow is laid down first and the crisp shapes are painted over
// it.
Image PaintLauncher(float scale) {
    const int width = 200, height = 460;
    Image image = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    // With a height of 460 the pivot lies at 460 * 0.78 = 358.8 units from the top. The ring's
    // radius is 10 units more than the ball's, which leaves a gap between them.
    const Vec2 ball{width / 2.0f, height * kLauncherPivotY};
    const float ring = kBallPixels / 2.0f + 10;
    // Ring and arrow head share one layer, so a single blur gives both their glow.
    Image glow = engine::MakeLayer(image);
    engine::FillRing(glow, ball, ring, 10, kWhite);
    // A notched dart rather than a plain triangle: a near-equilateral triangle turned by the aim
    // reads as pointing sideways at steep angles.
    Path head = {{ball.x, 14}, {ball.x + 32, 86}, {ball.x, 68}, {ball.x - 32, 86}};
    FillRoundedPolygon(glow, head, 10, kWhite);
    engine::DrawShadow(image, glow, 0, 0, 0, 0, 6, Hex(0x6fe8ff, 0.8f));
    engine::FillRing(image, ball, ring, 7, Color{1, 1, 1, 0.9f});
    engine::FillRing(image, ball, ring + 5, 2.5f, Hex(0x6fe8ff, 0.8f));
    // Dotted aim from the ring up to the arrow head, fading as it goes.
    float start = ball.y - ring - 22, end = 104;
    int dots = 6;
    for (int i = 0; i < dots; ++i) {
        // Runs from 0 at the ring to 1 at the arrow head, so there must be at least two dots.
        // Along the way the radius shrinks from 9 to 6.5 and the opacity drops from 0.95 to 0.65.
        float t = static_cast<float>(i) / static_cast<float>(dots - 1);
        engine::FillCircle(image, {ball.x, start + (end - start) * t}, 9 - 2.5f * t,
                           Color{1, 1, 1, 0.95f - 0.3f * t});
    }
    FillRoundedPolygon(image, head, 10,
                       Paint::Linear({0, 14}, {0, 86}, {{0, kWhite}, {1, Hex(0xbff6ff)}}));
    return image;
}

Image PaintLauncherBase(float scale) {
    const int width = 320, height = 150;
    Image image = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    engine::FillEllipse(image, {160, 112}, 150, 30, Color{0, 0, 0.08f, 0.35f});
    Path stand = {{40, 110}, {80, 30}, {240, 30}, {280, 110}};
    // The dark stand is slightly larger than the coloured one painted over it, and what remains
    // visible is its rim.
    FillRoundedPolygon(image, stand, 24, Hex(0x231a5e));
    FillRoundedPolygon(
        image, {{48, 104}, {84, 36}, {236, 36}, {272, 104}}, 20,
        Paint::Linear({0, 30}, {0, 110},
                      {{0, Hex(0x8f6ff0)}, {0.5f, Hex(0x6244d0)}, {1, Hex(0x40289a)}}));
    engine::FillRoundedRect(image, 96, 40, 128, 16, 8, Color{1, 1, 1, 0.3f});
    for (float x : {90.0f, 160.0f, 230.0f}) engine::FillCircle(image, {x, 84}, 7, Hex(0xffd45a));
    return image;
}

// The scallops are painted before the bar, so the bar hides their upper part and they seem to hang
// from behind it.
Image PaintTopEdge(float scale) {
    const int width = 1600, height = 96;
    Image image = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    const float bar = 64;
    // Scallops hanging under the bar: one painted, and stamped every 40 units (whole pixels at
    // every scale the art is painted at).
    const float top = bar - 24;
    // The 44-unit tile holds a circle of radius 21 centred at 22, which leaves one unit free all
    // round so that its edge is not cut. `top` turns heights in the picture into heights in the
    // tile.
    Image scallop = engine::MakeImage(44, 44, {0, 0, 0, 0}, scale);
    engine::FillCircle(scallop, {22, bar - 2 - top}, 21, Hex(0x2a1a70));
    engine::FillCircle(scallop, {22, bar - 4 - top}, 18,
                       Paint::Linear({0, bar - 20 - top}, {0, bar + 14 - top},
                                     {{0, Hex(0xb08cff)}, {1, Hex(0x7550dd)}}));
    // The centres run from 20 to 1580, 40 scallops in all, with half a step left at either end.
    // The circles are 42 units wide, so neighbours overlap by 2 and leave no gap. Subtracting 22
    // puts the tile's centre on `x`.
    for (int x = 20; x < width; x += 40)
        engine::Composite(image, scallop, x - 22, static_cast<int>(top));
    engine::FillRoundedRect(
        image, 0, 0, width, bar, 0,
        Paint::Linear({0, 0}, {0, bar},
                      {{0, Hex(0x3c2a9a)}, {0.6f, Hex(0x5a3fd0)}, {1, Hex(0x8466f0)}}));
    // Both lines start and end 4 units outside the picture, so their ends are never seen.
    engine::StrokeLine(image, {-4, bar}, {width + 4.0f, bar}, 4, Hex(0x2a1a70));
    engine::StrokeLine(image, {-4, 12}, {width + 4.0f, 12}, 5, Color{1, 1, 1, 0.18f});
    for (float x = 40; x < width; x += 160) {
        engine::FillCircle(image, {x, 36}, 8, Hex(0x2a1a70));
        engine::FillCircle(image, {x, 35}, 6, Hex(0xffd45a));
    }
    return image;
}

// Everything is white, differing only in opacity, so a tint applied later gives its own hue to
// dashes and glow alike.
Image PaintDangerLine(float scale) {
    const int width = 1600, height = 40;
    Image image = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    Image glow = engine::MakeLayer(image);
    engine::FillRoundedRect(glow, 0, 15, width, 10, 0, kWhite);
    engine::DrawShadow(image, glow, 0, 0, 0, 0, 5, Color{1, 1, 1, 0.5f});
    // Each dash is 34 units with a gap of 22. The last one starts at 1576 and would end at 1610,
    // so the picture's edge cuts it.
    for (float x = 8; x < width; x += 56)
        engine::FillRoundedRect(image, x, 15, 34, 10, 5, Color{1, 1, 1, 0.92f});
    return image;
}

// The glow's source has a radius of 12 in a half size of 20. The 8 units left over are twice the
// blur of 4, room for the glow to fade before the edge.
Image PaintAimDot(float scale) {
    const int size = 40;
    const Vec2 c{size / 2.0f, size / 2.0f};
    Image image = engine::MakeImage(size, size, {0, 0, 0, 0}, scale);
    Image glow = engine::MakeLayer(image);
    engine::FillCircle(glow, c, 12, kWhite);
    engine::DrawShadow(image, glow, 0, 0, 0, 0, 4, Hex(0x6fe8ff, 0.7f));
    engine::FillCircle(image, c, 9, Color{1, 1, 1, 0.95f});
    return image;
}

// The colour changes only across the width, so stretching the strip in height does not distort it.
// It is fully transparent at both sides, so it shows no hard border.
Image PaintWallLine(float scale) {
    const int width = 24, height = 64;
    Image image = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    // Brightest at the middle, where the wall's face is, fading outwards on both sides.
    engine::FillRoundedRect(image, 0, 0, width, height, 0,
                            Paint::Linear({0, 0}, {float(width), 0},
                                          {{0, Hex(0x6fe8ff, 0)},
                                           {0.4f, Hex(0x6fe8ff, 0.45f)},
                                           {0.5f, Color{1, 1, 1, 0.9f}},
                                           {0.6f, Hex(0x6fe8ff, 0.45f)},
                                           {1, Hex(0x6fe8ff, 0)}}));
    return image;
}

// Layers go from the opaque gradient through rays, honeycomb, bubbles and stars to the vignette,
// which comes last so that it darkens them all.
Image PaintBackground(int kind, float scale) {
    const int width = 540, height = 960;
    Image image = engine::MakeImage(width, height, {0, 0, 0, 0}, scale);
    struct Look {
        unsigned top, middle, bottom;
        bool stars, rays;
    };
    const Look looks[] = {
        {0x0b1740, 0x132c68, 0x1c3f86, false, false},
        {0x140c36, 0x261a5e, 0x3a2478, true, false},
        {0x1a4fc8, 0x3b3fc4, 0x6a36b8, false, true},
        {0x0d4f72, 0x123e78, 0x16286a, false, false},
    };
    // A `kind` above 3 wraps round for the colours, so 5 uses the second look, but the bubbles are
    // still seeded with the number as given. `kind` must not be negative, since the remainder
    // would be negative too.
    const Look& look = looks[kind % 4];
    engine::FillImage(
        image,
        Paint::Linear({0, 0}, {0, static_cast<float>(height)},
                      {{0, Hex(look.top)}, {0.55f, Hex(look.middle)}, {1, Hex(look.bottom)}}));
    if (look.rays) {
        // Thin rays across the whole picture, gathered in one layer; their light, smooth, one
        // colour and costly per pixel as a radial paint, is painted at an eighth of the
        // resolution and grown inside them.
        Vec2 sun{width / 2.0f, -60};
        Image rays = engine::MakeLayer(image);
        for (int i = 0; i < 9; ++i) {
            // The nine rays stand at 200 to 340 degrees, 17.5 apart, and each is 10 wide, which
            // leaves 7.5 between them.
            float a = 200.0f + 140.0f * static_cast<float>(i) / 8.0f;
            // The rays are 1300 units long while the farthest corner is about 1055 from the sun,
            // so their far ends fall outside the picture.
            engine::FillPolygon(rays,
                                {sun, engine::PointOnCircle(sun, 1300, a - 5),
                                 engine::PointOnCircle(sun, 1300, a + 5)},
                                kWhite);
        }
        Image light = engine::MakeImage(width, height, {0, 0, 0, 0}, scale / 8);
        engine::FillRoundedRect(
            light, 0, 0, kWholePixels * width, kWholePixels * height, 0,
            Paint::Radial(sun, 1000, {{0, Color{1, 1, 1, 0.16f}}, {1, Color{1, 1, 1, 0}}}));
        // The rays layer is the mask here: the grown light is soft, yet the edges of the rays keep
        // full resolution.
        engine::DrawGrown(image, light, kWhite, &rays);
    }
    // A faint honeycomb.
    const float r = 26;
    // The rows run one radius past the right and bottom edges, so no bare strip is left there.
    // Cells are spaced for a radius of 26 but drawn with 24, which keeps neighbouring outlines
    // apart.
    StrokeHexRows(image, {0, 0}, {width + r, height + r}, r * 1.732f, r * 1.5f, r - 2, 90, 1.5f,
                  Color{1, 1, 1, kind == 2 ? 0.06f : 0.045f});
    // Soft floating bubbles.
    Scatter scatter(static_cast<std::uint32_t>(kind) + 7);
    // Bubbles and stars draw from one sequence, so an added, removed or reordered draw changes
    // everything after it. The stars come last and leave the bubbles as they are.
    for (int i = 0; i < 18; ++i) {
        // Braces evaluate their values from left to right, so x always takes the first number and
        // y the second; a call with parentheses would not promise that.
        Vec2 p{scatter.Next(0, width), scatter.Next(0, height)};
        float br = scatter.Next(8, 46);
        float alpha = scatter.Next(0.04f, 0.12f);
        // The gradient's centre is shifted up and left by 0.3 of the radius. The lower right edge
        // is then farthest from it and gets the strongest white, which makes the disc look round.
        engine::FillCircle(image, p, br,
                           Paint::Radial(p + Vec2{-br * 0.3f, -br * 0.3f}, br * 1.3f,
                                         {{0, Color{1, 1, 1, alpha * 0.6f}},
                                          {0.8f, Color{1, 1, 1, alpha * 0.25f}},
                                          {1, Color{1, 1, 1, alpha}}}));
        engine::FillRing(image, p, br - 0.8f, 1.6f, Color{1, 1, 1, alpha * 1.6f});
    }
    if (look.stars)
        for (int i = 0; i < 70; ++i) {
            // Stars keep to the upper 80 percent of the picture, above 768 units.
            Vec2 p{scatter.Next(0, width), scatter.Next(0, height * 0.8f)};
            engine::FillCircle(image, p, scatter.Next(0.7f, 2.0f),
                               Color{1, 1, 0.9f, scatter.Next(0.3f, 0.8f)});
        }
    // Vignette towards the edges: so smooth that an eighth of the pixels, grown, paint it alike.
    // One colour, so only its alpha is grown.
    Image vignette = engine::MakeImage(width, height, {0, 0, 0, 0}, scale / 8);
    engine::FillRoundedRect(
        vignette, 0, 0, kWholePixels * width, kWholePixels * height, 0,
        Paint::Radial(
            {width / 2.0f, height * 0.45f}, height * 0.46f,
            {{0, Color{1, 1, 1, 0}}, {0.7f, Color{1, 1, 1, 0.05f}}, {1, Color{1, 1, 1, 0.38f}}},
            0.6f));
    // The layer's white only carries opacity; the near-black colour given here is what reaches the
    // picture, at 0.38 or less.
    engine::DrawGrown(image, vignette, Color{0, 0, 0.05f, 1});
    return image;
}

}  // namespace hexapop::art
