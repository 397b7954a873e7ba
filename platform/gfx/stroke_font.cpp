/*
 * Turns text into polylines by looking each character up in a table of strokes and mapping their
 * points from glyph units to pixels. The table is built on first use and only read afterwards.
 * Layout moves a pen along the text and emits the strokes, Width makes the same walk without
 * points, and Centred uses Width's result to choose Layout's origin. The two walks must stay in
 * step, or centred text would sit off its centre.
 */
#include "platform/gfx/stroke_font.h"

#include <cctype>
#include <cmath>
#include <map>

namespace engine {

namespace {

// A glyph in its own units: capital height 1, baseline y = 0, y pointing up.
struct Glyph {
    // Pen advance as a share of the capital height, without the gap between glyphs. It is 0 for
    // glyphs that are one upright line or dots, such as 'I', so only the spacing separates those
    // from the next glyph.
    float width = 0;
    std::vector<Path> strokes;
};

using Stroke = Path;

// Points along an elliptic arc in glyph units (y up), angles counter-clockwise in degrees.
Stroke Arc(float cx, float cy, float rx, float ry, float from, float to) {
    // The sign of `to - from` sets the direction: 90 to -90 runs clockwise over the right half.
    // Both ends are included, so a 360 degree sweep ends where it began and looks closed without a
    // closing segment.
    Stroke s;
    // One segment per 12 degrees: a sweep of 180 gives 15 segments and 16 points. The minimum of
    // four keeps short arcs round and the division below away from zero.
    int n = std::max(4, static_cast<int>(std::fabs(to - from) / 12.0f));
    for (int i = 0; i <= n; ++i) {
        float a = (from + (to - from) * static_cast<float>(i) / static_cast<float>(n)) *
                  3.14159265358979f / 180.0f;
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return s;
}

// Joins strokes end to start into one polyline.
Stroke Join(std::initializer_list<Stroke> parts) {
    // Points are appended as they are, so any gap between two parts becomes a straight line. 'D'
    // relies on this: its arc ends at (0.22, 0) and the single point (0, 0) after it draws the
    // bottom edge.
    Stroke s;
    for (const Stroke& p : parts) s.insert(s.end(), p.begin(), p.end());
    return s;
}

// A path of one point, which StrokePath paints as a round dot.
Stroke Dot(float x, float y) {
    return {{x, y}};
}

const std::map<char, Glyph>& Glyphs() {
    // The map is never changed after this initialiser has run, so the glyph pointers that Find
    // returns stay valid.
    static const std::map<char, Glyph> glyphs = [] {
        std::map<char, Glyph> g;
        g['A'] = {0.62f, {{{0, 0}, {0.31f, 1}, {0.62f, 0}}, {{0.11f, 0.33f}, {0.51f, 0.33f}}}};
        // The radii make the bowls meet the bars: the upper arc spans 0.765 ± 0.235, from 1 down
        // to 0.53, and the lower one 0.265 ± 0.265, from 0.53 down to 0.
        g['B'] = {0.6f,
                  {Join({{{0.3f, 0.53f}, {0, 0.53f}, {0, 1}, {0.3f, 1}},
                         Arc(0.3f, 0.765f, 0.235f, 0.235f, 90, -90)}),
                   Join({{{0, 0.53f}, {0.32f, 0.53f}},
                         Arc(0.32f, 0.265f, 0.265f, 0.265f, 90, -90),
                         {{0, 0}, {0, 0.53f}}})}};
        g['C'] = {0.6f, {Arc(0.33f, 0.5f, 0.33f, 0.5f, 50, 310)}};
        g['D'] = {
            0.62f,
            {Join(
                {{{0, 0}, {0, 1}, {0.22f, 1}}, Arc(0.22f, 0.5f, 0.4f, 0.5f, 90, -90), {{0, 0}}})}};
        g['E'] = {0.52f, {{{0.52f, 1}, {0, 1}, {0, 0}, {0.52f, 0}}, {{0, 0.52f}, {0.42f, 0.52f}}}};
        g['F'] = {0.5f, {{{0.5f, 1}, {0, 1}, {0, 0}}, {{0, 0.52f}, {0.42f, 0.52f}}}};
        g['G'] = {0.66f,
                  {Join({Arc(0.33f, 0.5f, 0.33f, 0.5f, 50, 360),
                         {{0.66f, 0.5f}, {0.66f, 0.45f}, {0.38f, 0.45f}}})}};
        g['H'] = {0.6f, {{{0, 0}, {0, 1}}, {{0.6f, 0}, {0.6f, 1}}, {{0, 0.52f}, {0.6f, 0.52f}}}};
        g['I'] = {0.0f, {{{0, 0}, {0, 1}}}};
        g['J'] = {0.46f,
                  {Join({{{0.46f, 1}, {0.46f, 0.28f}}, Arc(0.23f, 0.28f, 0.23f, 0.28f, 0, -180)})}};
        g['K'] = {0.58f,
                  {{{0, 0}, {0, 1}}, {{0.56f, 1}, {0, 0.42f}}, {{0.17f, 0.57f}, {0.58f, 0}}}};
        g['L'] = {0.48f, {{{0, 1}, {0, 0}, {0.48f, 0}}}};
        g['M'] = {0.76f, {{{0, 0}, {0, 1}, {0.38f, 0.36f}, {0.76f, 1}, {0.76f, 0}}}};
        g['N'] = {0.6f, {{{0, 0}, {0, 1}, {0.6f, 0}, {0.6f, 1}}}};
        g['O'] = {0.7f, {Arc(0.35f, 0.5f, 0.35f, 0.5f, 0, 360)}};
        g['P'] = {0.56f,
                  {Join({{{0, 0}, {0, 1}, {0.3f, 1}},
                         Arc(0.3f, 0.73f, 0.26f, 0.27f, 90, -90),
                         {{0, 0.46f}}})}};
        g['Q'] = {0.7f, {Arc(0.35f, 0.5f, 0.35f, 0.5f, 0, 360), {{0.42f, 0.24f}, {0.72f, -0.06f}}}};
        g['R'] = {0.58f,
                  {Join({{{0, 0}, {0, 1}, {0.3f, 1}},
                         Arc(0.3f, 0.73f, 0.26f, 0.27f, 90, -90),
                         {{0, 0.46f}}}),
                   {{0.26f, 0.46f}, {0.58f, 0}}}};
        // The upper arc ends at (0.28, 0.5), where the lower one starts. The first runs
        // counter-clockwise and the second clockwise, which gives the double bend.
        g['S'] = {0.56f,
                  {Join({Arc(0.28f, 0.75f, 0.26f, 0.25f, 25, 270),
                         Arc(0.28f, 0.25f, 0.28f, 0.25f, 90, -155)})}};
        g['T'] = {0.6f, {{{0, 1}, {0.6f, 1}}, {{0.3f, 1}, {0.3f, 0}}}};
        g['U'] = {
            0.6f,
            {Join({{{0, 1}, {0, 0.3f}}, Arc(0.3f, 0.3f, 0.3f, 0.3f, 180, 360), {{0.6f, 1}}})}};
        g['V'] = {0.62f, {{{0, 1}, {0.31f, 0}, {0.62f, 1}}}};
        g['W'] = {0.84f, {{{0, 1}, {0.2f, 0}, {0.42f, 0.72f}, {0.64f, 0}, {0.84f, 1}}}};
        g['X'] = {0.58f, {{{0, 1}, {0.58f, 0}}, {{0, 0}, {0.58f, 1}}}};
        g['Y'] = {0.6f, {{{0, 1}, {0.3f, 0.5f}, {0.6f, 1}}, {{0.3f, 0.5f}, {0.3f, 0}}}};
        g['Z'] = {0.56f, {{{0, 1}, {0.56f, 1}, {0, 0}, {0.56f, 0}}}};
        g['0'] = {0.6f, {Arc(0.3f, 0.5f, 0.3f, 0.5f, 0, 360)}};
        g['1'] = {0.3f, {{{0, 0.78f}, {0.26f, 1}, {0.26f, 0}}}};
        g['2'] = {0.58f, {Join({Arc(0.29f, 0.71f, 0.29f, 0.29f, 160, -35), {{0, 0}, {0.58f, 0}}})}};
        g['3'] = {0.56f,
                  {Join({Arc(0.27f, 0.76f, 0.25f, 0.24f, 150, -90),
                         Arc(0.27f, 0.27f, 0.29f, 0.27f, 90, -150)})}};
        g['4'] = {0.62f, {{{0.46f, 0}, {0.46f, 1}, {0, 0.3f}, {0.62f, 0.3f}}}};
        g['5'] = {0.58f,
                  {Join({{{0.54f, 1}, {0.06f, 1}, {0.03f, 0.56f}},
                         Arc(0.27f, 0.32f, 0.31f, 0.32f, 130, -140)})}};
        // Both arcs pass through (0.02, 0.31), since 0.6 - 0.58 equals 0.31 - 0.29; changing one
        // centre or radius alone would put a kink in the stem.
        g['6'] = {0.6f,
                  {Join({Arc(0.6f, 0.31f, 0.58f, 0.68f, 105, 180),
                         Arc(0.31f, 0.31f, 0.29f, 0.31f, 180, 540)})}};
        g['7'] = {0.56f, {{{0, 1}, {0.56f, 1}, {0.16f, 0}}}};
        g['8'] = {0.58f,
                  {Arc(0.29f, 0.765f, 0.235f, 0.235f, 0, 360),
                   Arc(0.29f, 0.265f, 0.29f, 0.265f, 0, 360)}};
        g['9'] = {0.6f,
                  {Join({Arc(0.29f, 0.69f, 0.29f, 0.31f, 0, 360),
                         Arc(0.0f, 0.69f, 0.58f, 0.68f, 0, -75)})}};
        g['!'] = {0.0f, {{{0, 1}, {0, 0.34f}}, Dot(0, 0)}};
        g[':'] = {0.0f, {Dot(0, 0.1f), Dot(0, 0.62f)}};
        g['-'] = {0.36f, {{{0, 0.45f}, {0.36f, 0.45f}}}};
        g['+'] = {0.5f, {{{0, 0.45f}, {0.5f, 0.45f}}, {{0.25f, 0.2f}, {0.25f, 0.7f}}}};
        g['.'] = {0.0f, {Dot(0, 0)}};
        g['x'] = {0.46f, {{{0, 0.64f}, {0.46f, 0}}, {{0, 0}, {0.46f, 0.64f}}}};
        // Has no strokes, only an advance. Layout and Width also use it for unknown characters
        // without a null check, so this entry must exist.
        g[' '] = {0.34f, {}};
        return g;
    }();
    return glyphs;
}

// The exact character is tried first, which lets 'x' keep its own small glyph; other lower-case
// letters then fall back to upper case. The cast to unsigned char is needed because toupper is
// undefined for negative values other than EOF. Returns null if neither form is in the table.
const Glyph* Find(char c) {
    const auto& glyphs = Glyphs();
    auto it = glyphs.find(c);
    if (it == glyphs.end())
        it = glyphs.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return it == glyphs.end() ? nullptr : &it->second;
}

}  // namespace

std::vector<Path> StrokeFont::Layout(std::string_view text, Vec2 origin, float capHeight,
                                     float spacing) {
    std::vector<Path> out;
    float pen = 0;
    const Glyph* space = Find(' ');
    bool first = true;
    for (char c : text) {
        const Glyph* glyph = Find(c);
        if (!glyph) glyph = space;
        // Spacing goes before every glyph but the first, so n characters have n - 1 gaps and none
        // trails at the end.
        if (!first) pen += spacing;
        first = false;
        for (const Path& stroke : glyph->strokes) {
            Path p;
            // y is subtracted because glyphs point up and the image points down: with origin.y 100
            // and capHeight 20, a point at y = 1 lands on 80.
            for (Vec2 v : stroke)
                p.push_back({origin.x + pen + v.x * capHeight, origin.y - v.y * capHeight});
            out.push_back(std::move(p));
        }
        pen += glyph->width * capHeight;
    }
    return out;
}

// For "AI" at capHeight 20 and spacing 5 this gives 0.62 * 20 + 5 + 0 = 17.4; empty text gives 0.
float StrokeFont::Width(std::string_view text, float capHeight, float spacing) {
    float pen = 0;
    bool first = true;
    for (char c : text) {
        const Glyph* glyph = Find(c);
        if (!glyph) glyph = Find(' ');
        if (!first) pen += spacing;
        first = false;
        pen += glyph->width * capHeight;
    }
    return pen;
}

std::vector<Path> StrokeFont::Centred(std::string_view text, Vec2 centre, float capHeight,
                                      float spacing) {
    float width = Width(text, capHeight, spacing);
    // The baseline lies half a capital height below the centre: with centre.y 50 and capHeight 20
    // it is at 60, and capitals reach up to 40.
    return Layout(text, {centre.x - width / 2, centre.y + capHeight / 2}, capHeight, spacing);
}

}  // namespace engine
