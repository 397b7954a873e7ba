/*
 * Draws white icons straight into an image the caller owns. Each Icon function takes the icon's
 * middle and a size, and writes its measures as fractions of that size, so an icon scales as a
 * whole. Later shapes cover earlier ones, so the order of the calls is part of the drawing.
 * Details inside a white shape, such as a door or a keyhole, are painted over it in the base
 * colour or a shade of it; the colour parameter is unnamed where an icon is white throughout. A
 * few small helpers hold the arrow heads, chevrons, speaker and strike-out line that several icons
 * share.
 */
#include "shell/art/icons.h"

#include <cmath>

#include "platform/gfx/lettering.h"

namespace hexapop::art {

using engine::Color;
using engine::Image;
using engine::Path;
using engine::Vec2;

namespace {

const Color kWhite{1, 1, 1, 1};

// An arrow head at `tip` pointing along `direction` (unit vector), `length` long.
void ArrowHead(Image& image, Vec2 tip, Vec2 direction, float length, float rounding) {
    // The direction turned by a quarter gives the line of the base. Its corners lie 0.75 of the
    // length to either side, so a head 20 long is 30 wide. A direction that is not a unit vector
    // would stretch both measures.
    Vec2 normal{-direction.y, direction.x};
    Vec2 back = tip - direction * length;
    FillRoundedPolygon(image,
                       {tip, back + normal * (length * 0.75f), back - normal * (length * 0.75f)},
                       rounding, kWhite);
}

// Tangent of a counter-clockwise arc (on screen, y down) at `angle` degrees.
Vec2 ArcTangent(float angle) {
    // This is the derivative of (cos a, -sin a), the point on the circle when y grows downwards: 0
    // degrees gives (0, -1), up the screen, and 90 degrees gives (-1, 0), to the left.
    float a = angle * 3.14159265f / 180.0f;
    return {-std::sin(a), -std::cos(a)};
}

// Angles are in degrees and `to` must be the larger one, because the head faces the
// counter-clockwise way.
void CurvedArrow(Image& image, Vec2 centre, float radius, float from, float to, float width) {
    // Stop the arc short of the head so that the head's point stays sharp.
    float headLength = width * 1.9f;
    // Arc length over radius is an angle in radians, and 57.2958 turns it into degrees. For the
    // restart icon at size 100 the head is 24.7 long and the radius 30, so the arc ends about 28
    // degrees early.
    float trim = headLength * 0.6f / radius * 57.2958f;
    engine::StrokeArc(image, centre, radius, from, to - trim, width, kWhite);
    Vec2 end = engine::PointOnCircle(centre, radius, to - trim);
    // The tip lies 0.7 of a head length beyond the trimmed end, so the head's base falls 0.3
    // behind that end and the head covers the end of the stroke.
    ArrowHead(image, end + ArcTangent(to - trim) * (headLength * 0.7f), ArcTangent(to - trim),
              headLength, width * 0.3f);
}

void Chevron(Image& image, Vec2 centre, float size) {
    engine::StrokePath(image, Place({{-0.13f, -0.27f}, {0.13f, 0}, {-0.13f, 0.27f}}, centre, size),
                       size * 0.15f, kWhite);
}

}  // namespace

// The triangle runs from -0.26 to 0.38, further to the right than to the left, because most of its
// area lies near the flat side; centring its box would make it look shifted left.
void IconPlay(Image& image, Vec2 centre, float size, Color) {
    FillRoundedPolygon(image, Place({{-0.26f, -0.36f}, {0.38f, 0}, {-0.26f, 0.36f}}, centre, size),
                       size * 0.12f, kWhite);
}

void IconPause(Image& image, Vec2 centre, float size, Color) {
    // The bars span 0.06 to 0.28 of the size on either side of the middle, which leaves a gap of
    // 0.12.
    for (float side : {-1.0f, 1.0f})
        engine::FillRoundedRect(image, centre.x + side * size * 0.17f - size * 0.11f,
                                centre.y - size * 0.36f, size * 0.22f, size * 0.72f, size * 0.07f,
                                kWhite);
}

void IconHouse(Image& image, Vec2 centre, float size, Color base) {
    Vec2 c = centre + Vec2{0, size * 0.04f};
    engine::FillRoundedRect(image, c.x + size * 0.18f, c.y - size * 0.42f, size * 0.11f,
                            size * 0.2f, size * 0.02f, kWhite);
    FillRoundedPolygon(image, Place({{-0.48f, -0.02f}, {0, -0.44f}, {0.48f, -0.02f}}, c, size),
                       size * 0.1f, kWhite);
    // The walls start at -0.1, above the roof's lower edge at -0.02, so that the two white shapes
    // join without a seam.
    engine::FillRoundedRect(image, c.x - size * 0.33f, c.y - size * 0.1f, size * 0.66f, size * 0.5f,
                            size * 0.06f, kWhite);
    // The door must come after the walls, or they would cover it. Both end 0.4 below `c`, so a
    // change to the height of one needs the same change in the other.
    engine::FillRoundedRect(image, c.x - size * 0.1f, c.y + size * 0.12f, size * 0.2f, size * 0.28f,
                            size * 0.05f, engine::Shade(base, 0.85f));
}

void IconRestart(Image& image, Vec2 centre, float size, Color) {
    // The end angle is 400 rather than 40 so that it stays above the start: a sweep of 280
    // degrees, less the trim, which leaves the rest of the circle open.
    CurvedArrow(image, centre, size * 0.3f, 120, 400, size * 0.13f);
}

void IconNext(Image& image, Vec2 centre, float size, Color) {
    engine::StrokeLine(image, centre + Vec2{-size * 0.36f, 0}, centre + Vec2{size * 0.1f, 0},
                       size * 0.17f, kWhite);
    // The head reaches back from 0.4 to 0.04, so the shaft, which ends at 0.1, runs into it and no
    // gap shows. The back icon is the mirror image and needs the same overlap.
    ArrowHead(image, centre + Vec2{size * 0.4f, 0}, {1, 0}, size * 0.36f, size * 0.1f);
}

void IconBack(Image& image, Vec2 centre, float size, Color) {
    engine::StrokeLine(image, centre + Vec2{size * 0.36f, 0}, centre + Vec2{-size * 0.1f, 0},
                       size * 0.17f, kWhite);
    ArrowHead(image, centre + Vec2{-size * 0.4f, 0}, {-1, 0}, size * 0.36f, size * 0.1f);
}

namespace {

void Speaker(Image& image, Vec2 centre, float size) {
    FillRoundedPolygon(image,
                       Place({{-0.42f, -0.14f},
                              {-0.22f, -0.14f},
                              {0.02f, -0.36f},
                              {0.02f, 0.36f},
                              {-0.22f, 0.14f},
                              {-0.42f, 0.14f}},
                             centre, size),
                       size * 0.08f, kWhite);
}

}  // namespace

void IconSoundOn(Image& image, Vec2 centre, float size, Color) {
    // The speaker moves left to make room for the waves, whose arcs are centred just right of its
    // mouth and open evenly about 0 degrees, to the right.
    Vec2 c = centre + Vec2{-size * 0.05f, 0};
    Speaker(image, c, size);
    Vec2 mouth = c + Vec2{size * 0.04f, 0};
    engine::StrokeArc(image, mouth, size * 0.2f, -42, 42, size * 0.08f, kWhite);
    engine::StrokeArc(image, mouth, size * 0.36f, -45, 45, size * 0.08f, kWhite);
}

void IconSoundOff(Image& image, Vec2 centre, float size, Color) {
    Vec2 c = centre + Vec2{-size * 0.08f, 0};
    Speaker(image, c, size);
    Vec2 x = c + Vec2{size * 0.33f, 0};
    float d = size * 0.13f;
    engine::StrokePaths(image,
                        {{x + Vec2{-d, -d}, x + Vec2{d, d}}, {x + Vec2{-d, d}, x + Vec2{d, -d}}},
                        size * 0.09f, kWhite);
}

void IconStar(Image& image, Vec2 centre, float size, Color) {
    FillRoundedPolygon(
        image, engine::StarPoints(centre + Vec2{0, size * 0.03f}, size * 0.44f, size * 0.2f, 5),
        size * 0.08f, kWhite);
}

void IconGift(Image& image, Vec2 centre, float size, Color base) {
    Vec2 c = centre + Vec2{0, size * 0.06f};
    // The ribbon has to differ from the white box and lid it crosses, so it takes a shade of the
    // base colour.
    Color ribbon = engine::Shade(base, 0.85f);
    // Bow loops above the lid.
    for (float side : {-1.0f, 1.0f})
        engine::FillEllipse(image, c + Vec2{side * size * 0.13f, -size * 0.3f}, size * 0.14f,
                            size * 0.08f, kWhite, side * -35);
    engine::FillRoundedRect(image, c.x - size * 0.34f, c.y - size * 0.04f, size * 0.68f,
                            size * 0.44f, size * 0.05f, kWhite);
    engine::FillRoundedRect(image, c.x - size * 0.41f, c.y - size * 0.24f, size * 0.82f,
                            size * 0.18f, size * 0.05f, kWhite);
    engine::FillRoundedRect(image, c.x - size * 0.055f, c.y - size * 0.24f, size * 0.11f,
                            size * 0.64f, 0, ribbon);
    // The lid ends at -0.06 and the box starts at -0.04. This strip runs from -0.06 to -0.025, so
    // it fills the gap between them and laps onto the box.
    engine::FillRoundedRect(image, c.x - size * 0.41f, c.y - size * 0.06f, size * 0.82f,
                            size * 0.035f, 0, ribbon);
    // The knot comes last, to cover the inner ends of the bow loops and the top of the upright
    // ribbon.
    engine::FillCircle(image, c + Vec2{0, -size * 0.27f}, size * 0.06f, kWhite);
}

void IconGear(Image& image, Vec2 centre, float size, Color base) {
    Path outline;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        float a = 360.0f * static_cast<float>(i) / teeth;
        float step = 360.0f / teeth;
        // Each tooth adds five points in order of angle. With a step of 45 degrees the first tooth
        // has -22.5 and -12.6 on the inner circle, -7.65 and 7.65 on the outer one, and 12.6 back
        // on the inner. The point at 22.5 is left to the next tooth, which starts there; adding it
        // here would double it.
        outline.push_back(engine::PointOnCircle(centre, size * 0.31f, a - step * 0.5f));
        outline.push_back(engine::PointOnCircle(centre, size * 0.31f, a - step * 0.28f));
        outline.push_back(engine::PointOnCircle(centre, size * 0.45f, a - step * 0.17f));
        outline.push_back(engine::PointOnCircle(centre, size * 0.45f, a + step * 0.17f));
        outline.push_back(engine::PointOnCircle(centre, size * 0.31f, a + step * 0.28f));
    }
    FillRoundedPolygon(image, outline, size * 0.05f, kWhite);
    // The hole is painted, not cut out, so it shows a shade of the base colour and not what lies
    // behind the icon.
    engine::FillCircle(image, centre, size * 0.14f, engine::Shade(base, 0.9f));
}

void IconNoAds(Image& image, Vec2 centre, float size, Color base) {
    engine::FillRing(image, centre, size * 0.38f, size * 0.09f, kWhite);
    float cap = size * 0.3f;
    engine::FillPaths(image, engine::Lettering::Centred("AD", centre, cap, cap * 0.04f), kWhite);
    // The ends lie 0.27 times the square root of 2, about 0.38, from the middle, which is the
    // ring's radius, so the bar meets the ring.
    Vec2 a = centre + Vec2{-size * 0.27f, size * 0.27f},
         b = centre + Vec2{size * 0.27f, -size * 0.27f};
    // The wider stroke goes first and leaves a margin of 0.045 on each side of the white bar,
    // which keeps the bar apart from the white letters.
    engine::StrokeLine(image, a, b, size * 0.17f, engine::Shade(base, 0.9f));
    engine::StrokeLine(image, a, b, size * 0.08f, kWhite);
}

void IconShare(Image& image, Vec2 centre, float size, Color) {
    Vec2 top = centre + Vec2{size * 0.22f, -size * 0.26f};
    Vec2 mid = centre + Vec2{-size * 0.24f, 0};
    Vec2 low = centre + Vec2{size * 0.22f, size * 0.26f};
    engine::StrokePaths(image, {{top, mid, low}}, size * 0.07f, kWhite);
    for (Vec2 p : {top, mid, low}) engine::FillCircle(image, p, size * 0.12f, kWhite);
}

void IconMore(Image& image, Vec2 centre, float size, Color) {
    for (float dx : {-0.27f, 0.0f, 0.27f})
        engine::FillCircle(image, centre + Vec2{dx * size, 0}, size * 0.1f, kWhite);
}

void IconClose(Image& image, Vec2 centre, float size, Color) {
    float d = size * 0.27f;
    engine::StrokePaths(image,
                        {{centre + Vec2{-d, -d}, centre + Vec2{d, d}},
                         {centre + Vec2{-d, d}, centre + Vec2{d, -d}}},
                        size * 0.16f, kWhite);
}

void IconHelp(Image& image, Vec2 centre, float size, Color) {
    float width = size * 0.13f;
    Vec2 hook = centre + Vec2{0, -size * 0.14f};
    float radius = size * 0.19f;
    // The angles fall from 160 to -40, so the hook goes over the top and down the right-hand side.
    // The stem then starts from the very point where the arc ends.
    engine::StrokeArc(image, hook, radius, 160, -40, width, kWhite);
    Vec2 end = engine::PointOnCircle(hook, radius, -40);
    engine::StrokePath(image, {end, centre + Vec2{0, size * 0.1f}, centre + Vec2{0, size * 0.15f}},
                       width, kWhite);
    engine::FillCircle(image, centre + Vec2{0, size * 0.34f}, width * 0.62f, kWhite);
}

void IconSwap(Image& image, Vec2 centre, float size, Color) {
    // The two arrows are the same arc half a turn apart. At size 100 each is trimmed by about 24
    // degrees, to end near 141 and 321, and the heads take up part of the gaps that follow.
    CurvedArrow(image, centre, size * 0.3f, 20, 165, size * 0.11f);
    CurvedArrow(image, centre, size * 0.3f, 200, 345, size * 0.11f);
}

void IconSlow(Image& image, Vec2 centre, float size, Color) {
    Chevron(image, centre, size);
}

void IconFast(Image& image, Vec2 centre, float size, Color) {
    // The chevrons are 0.28 apart sideways but only about 0.20 across their slanted arms. With
    // strokes 0.15 wide that leaves about 0.05 between them, so a wider stroke or a smaller shift
    // soon merges them.
    Chevron(image, centre + Vec2{-size * 0.14f, 0}, size);
    Chevron(image, centre + Vec2{size * 0.14f, 0}, size);
}

void IconDanger(Image& image, Vec2 centre, float size, Color) {
    // The points follow the outline in order; the third and the last are the inner corners that
    // make the zigzag.
    FillRoundedPolygon(image,
                       Place({{0.1f, -0.46f},
                              {-0.26f, 0.06f},
                              {-0.02f, 0.06f},
                              {-0.1f, 0.46f},
                              {0.26f, -0.08f},
                              {0.02f, -0.08f}},
                             centre, size),
                       size * 0.05f, kWhite);
}

void IconBubbles(Image& image, Vec2 centre, float size, Color base) {
    const Vec2 spots[] = {{-0.2f, 0.15f}, {0.2f, 0.15f}, {0, -0.2f}};
    for (Vec2 s : spots) {
        Vec2 c = centre + s * size;
        // The balls' middles are about 0.4 apart. The white discs, 0.19 in radius, stay just clear
        // of each other, while the shaded ones, 0.22 in radius, overlap and fill the space between
        // as a dark rim.
        engine::FillCircle(image, c, size * 0.22f, engine::Shade(base, 0.8f));
        engine::FillCircle(image, c, size * 0.19f, kWhite);
        engine::FillEllipse(image, c + Vec2{-size * 0.06f, -size * 0.07f}, size * 0.06f,
                            size * 0.035f, engine::WithAlpha(engine::Shade(base, 0.9f), 0.55f), 40);
    }
}

void IconStopwatch(Image& image, Vec2 centre, float size, Color) {
    Vec2 c = centre + Vec2{0, size * 0.06f};
    engine::FillRoundedRect(image, c.x - size * 0.09f, c.y - size * 0.5f, size * 0.18f, size * 0.1f,
                            size * 0.03f, kWhite);
    // The stem overlaps the crown above it, which ends at -0.4, and runs down towards the ring at
    // radius 0.32.
    engine::StrokeLine(image, c + Vec2{0, -size * 0.42f}, c + Vec2{0, -size * 0.34f}, size * 0.08f,
                       kWhite);
    engine::StrokeLine(image, c + Vec2{size * 0.25f, -size * 0.3f},
                       c + Vec2{size * 0.31f, -size * 0.36f}, size * 0.08f, kWhite);
    engine::FillRing(image, c, size * 0.32f, size * 0.1f, kWhite);
    engine::StrokeLine(image, c, c + Vec2{size * 0.12f, -size * 0.15f}, size * 0.08f, kWhite);
    engine::FillCircle(image, c, size * 0.06f, kWhite);
}

void IconFlag(Image& image, Vec2 centre, float size, Color) {
    engine::StrokeLine(image, centre + Vec2{-size * 0.24f, size * 0.42f},
                       centre + Vec2{-size * 0.24f, -size * 0.42f}, size * 0.09f, kWhite);
    // The pennant's straight edge lies on the pole's centre line, so the two join whatever the
    // pole's width.
    FillRoundedPolygon(image,
                       Place({{-0.24f, -0.42f}, {0.36f, -0.24f}, {-0.24f, -0.04f}}, centre, size),
                       size * 0.07f, kWhite);
    engine::FillEllipse(image, centre + Vec2{-size * 0.24f, size * 0.43f}, size * 0.17f,
                        size * 0.05f, kWhite);
}

void IconLock(Image& image, Vec2 centre, float size, Color base) {
    // Angles from 0 to 180 give the upper half circle. It ends at 0.2 either side, at the height
    // where the two straight legs start.
    engine::StrokeArc(image, centre + Vec2{0, -size * 0.1f}, size * 0.2f, 0, 180, size * 0.1f,
                      kWhite);
    engine::StrokeLine(image, centre + Vec2{-size * 0.2f, -size * 0.1f},
                       centre + Vec2{-size * 0.2f, size * 0.02f}, size * 0.1f, kWhite);
    engine::StrokeLine(image, centre + Vec2{size * 0.2f, -size * 0.1f},
                       centre + Vec2{size * 0.2f, size * 0.02f}, size * 0.1f, kWhite);
    // The body starts at -0.02 and the legs end at 0.02, so they run into it.
    engine::FillRoundedRect(image, centre.x - size * 0.33f, centre.y - size * 0.02f, size * 0.66f,
                            size * 0.48f, size * 0.08f, kWhite);
    engine::FillCircle(image, centre + Vec2{0, size * 0.16f}, size * 0.07f,
                       engine::Shade(base, 0.8f));
    engine::StrokeLine(image, centre + Vec2{0, size * 0.18f}, centre + Vec2{0, size * 0.3f},
                       size * 0.05f, engine::Shade(base, 0.8f));
}

namespace {

// A line across the icon from upper left to lower right, with a gap cut round it in `base` so
// that it reads over whatever it crosses.
void StrikeOut(Image& image, Vec2 centre, float size, Color base) {
    Vec2 from = centre + Vec2{-size * 0.38f, -size * 0.38f};
    Vec2 to = centre + Vec2{size * 0.38f, size * 0.38f};
    // This stroke paints over whatever the icon has there, so the line must be drawn after the
    // icon, and `base` should be the colour behind it for the margin to read as a gap.
    engine::StrokeLine(image, from, to, size * 0.17f, base);
    engine::StrokeLine(image, from, to, size * 0.08f, kWhite);
}

}  // namespace

void IconAimOn(Image& image, Vec2 centre, float size, Color) {
    // From the lower left up to the right-hand wall, then back to a ball at the upper left.
    Vec2 start = centre + Vec2{-size * 0.2f, size * 0.42f};
    Vec2 bounce = centre + Vec2{size * 0.3f, -size * 0.02f};
    Vec2 ball = centre + Vec2{-size * 0.16f, -size * 0.3f};
    engine::StrokeLine(image, centre + Vec2{size * 0.42f, -size * 0.44f},
                       centre + Vec2{size * 0.42f, size * 0.44f}, size * 0.06f, kWhite);
    // Steps of 0.25 are exact in floating point, so t reaches 1 and the fifth dot lands on the
    // bounce.
    for (float t = 0; t <= 1.0f; t += 0.25f)
        engine::FillCircle(image, start + (bounce - start) * t, size * 0.05f, kWhite);
    // This gives two dots, at 0.3 and 0.55. The next value equals 0.8f and the strict comparison
    // leaves it out; that dot would lie 0.11 from the ball's middle, inside its ring.
    for (float t = 0.3f; t < 0.8f; t += 0.25f)
        engine::FillCircle(image, bounce + (ball - bounce) * t, size * 0.05f, kWhite);
    engine::FillRing(image, ball, size * 0.14f, size * 0.05f, kWhite);
}

void IconAimOff(Image& image, Vec2 centre, float size, Color base) {
    IconAimOn(image, centre, size, base);
    StrikeOut(image, centre, size, base);
}

void IconSymbolsOn(Image& image, Vec2 centre, float size, Color base) {
    Vec2 ball = centre + Vec2{-size * 0.12f, size * 0.08f};
    engine::FillCircle(image, ball, size * 0.3f, kWhite);
    // The triangle is painted in the plain base colour, so on a background of that colour it looks
    // cut out of the ball. Its corners reach at most 0.2 from the ball's middle, well inside the
    // radius of 0.3.
    FillRoundedPolygon(image, engine::RegularPolygon(ball + Vec2{0, size * 0.03f}, size * 0.17f, 3),
                       size * 0.03f, base);
    Vec2 square = centre + Vec2{size * 0.3f, -size * 0.3f};
    engine::FillRoundedRect(image, square.x - size * 0.1f, square.y - size * 0.1f, size * 0.2f,
                            size * 0.2f, size * 0.03f, kWhite);
    engine::FillCircle(image, centre + Vec2{size * 0.34f, size * 0.16f}, size * 0.1f, kWhite);
}

void IconSymbolsOff(Image& image, Vec2 centre, float size, Color base) {
    IconSymbolsOn(image, centre, size, base);
    StrikeOut(image, centre, size, base);
}

}  // namespace hexapop::art
