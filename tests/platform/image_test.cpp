#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/gfx/colour_space.h"
#include "platform/gfx/image.h"
#include "platform/gfx/lettering.h"
#include "platform/gfx/paint.h"
#include "platform/gfx/png_writer.h"
#include "platform/gfx/shapes.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

float Alpha(const Image& image, int x, int y) {
    return PixelAt(image, x, y).a;
}

// Sum of alpha over the image: the painted area in pixels.
float Area(const Image& image) {
    float sum = 0;
    for (std::uint32_t p : image.argb) sum += (p >> 24) / 255.0f;
    return sum;
}

// Reads a PNG back through libpng's own reader: straight RGBA bytes, or nothing.
std::vector<std::uint8_t> DecodePng(const std::vector<std::uint8_t>& png, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = int(image.width);
    height = int(image.height);
    return pixels;
}

Image Gradient(int w, int h) {
    Image image = MakeImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixel(image, x, y,
                     {x / float(w), y / float(h), (x ^ y) % 2 * 1.0f, 0.25f + (x % 4) / 4.0f});
    return image;
}

}  // namespace

TEST(Painter, FilledCircleCoversItsCentreNotItsCornerWithASoftEdge) {
    Image image = MakeImage(40, 40);
    FillCircle(image, {20, 20}, 12, Color{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(Alpha(image, 20, 20), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(image, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(image, 39, 39), 0.0f);
    // Every partly covered pixel lies on the rim, and there are some all round it.
    int partial = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            float a = Alpha(image, x, y);
            if (a <= 0 || a >= 1) continue;
            ++partial;
            float d = std::hypot(x + 0.5f - 20, y + 0.5f - 20);
            EXPECT_NEAR(d, 12, 1.0f) << x << "," << y;
        }
    EXPECT_GT(partial, 40);
    EXPECT_EQ(PixelAt(image, 20, 20).r, 1.0f);
}

TEST(Painter, ShapesCoverTheirExactArea) {
    struct Case {
        const char* name;
        std::function<void(Image&)> paint;
        float area;
    };
    const Color c{1, 1, 1, 1};
    std::vector<Case> cases = {
        {"circle",
         [&](Image& i) {
             FillCircle(i, {50, 50}, 30, c);
         },
         kPi * 900},
        {"ring",
         [&](Image& i) {
             FillRing(i, {50, 50}, 30, 8, c);
         },
         2 * kPi * 30 * 8},
        {"ellipse",
         [&](Image& i) {
             FillEllipse(i, {50, 50}, 40, 20, c, 35);
         },
         kPi * 800},
        {"rounded rect", [&](Image& i) { FillRoundedRect(i, 10, 20, 80, 50, 15, c); },
         80 * 50 - (4 - kPi) * 225},
        {"square polygon",
         [&](Image& i) {
             FillPolygon(i, {{10.3f, 10.3f}, {70.3f, 10.3f}, {70.3f, 50.3f}, {10.3f, 50.3f}}, c);
         },
         60 * 40},
        {"rounded rect outline", [&](Image& i) { StrokeRoundedRect(i, 10, 20, 80, 50, 15, 6, c); },
         (2 * (80 + 50) - 8 * 15 + 2 * kPi * 15) * 6},
        {"star",
         [&](Image& i) {
             FillPolygon(i, StarPoints({50, 50}, 40, 20, 5), c);
         },
         5 * 40 * 20 * std::sin(kPi / 5)},
        {"thick line",
         [&](Image& i) {
             StrokeLine(i, {20, 30}, {80, 70}, 10, c);
         },
         std::hypot(60.0f, 40.0f) * 10 + kPi * 25},
        {"contours with a hole (a reversed contour)",
         [&](Image& i) {
             FillPaths(i,
                       {{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                        {{30, 30}, {30, 70}, {70, 70}, {70, 30}}},
                       c);
         },
         80 * 80 - 40 * 40},
        {"quarter arc",
         [&](Image& i) {
             StrokeArc(i, {50, 50}, 30, 0, 90, 6, c);
         },
         kPi * 30 / 2 * 6 + kPi * 9},
        {"overlapping strokes paint once",
         [&](Image& i) {
             StrokePaths(i, {{{20, 50}, {80, 50}}, {{20, 50}, {80, 50}}}, 10, c);
         },
         60 * 10 + kPi * 25},
    };
    for (const Case& k : cases) {
        Image image = MakeImage(100, 100);
        k.paint(image);
        EXPECT_NEAR(Area(image), k.area, k.area * 0.015f) << k.name;
    }
}

TEST(Painter, RotatedEllipseAndPolygonSitWhereAsked) {
    Image image = MakeImage(100, 100);
    // Rotated by 90 degrees, a wide ellipse stands upright.
    FillEllipse(image, {50, 50}, 40, 10, Color{1, 1, 1, 1}, 90);
    EXPECT_FLOAT_EQ(Alpha(image, 50, 15), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(image, 15, 50), 0.0f);
    // A star's tips are covered, the space between them is not.
    Image star = MakeImage(100, 100);
    FillPolygon(star, StarPoints({50, 50}, 40, 15, 5), Color{1, 1, 1, 1});
    EXPECT_GT(Alpha(star, 50, 14), 0.5f);        // the top tip (90 degrees points up)
    EXPECT_FLOAT_EQ(Alpha(star, 50, 80), 0.0f);  // below the centre lies a notch
}

TEST(Painter, SourceOverBlendsStraightAlpha) {
    Image image = MakeImage(2, 1, {0, 0, 1, 1});
    SetPixel(image, 1, 0, {0, 0, 0, 0});
    BlendPixel(image, 0, 0, {1, 0, 0, 0.5f});
    BlendPixel(image, 1, 0, {1, 0, 0, 0.5f});
    Color over = PixelAt(image, 0, 0);
    EXPECT_NEAR(over.r, 0.5f, 0.01f);
    EXPECT_NEAR(over.b, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(over.a, 1.0f);
    // Onto nothing the colour stays red, it is only half covered.
    Color alone = PixelAt(image, 1, 0);
    EXPECT_FLOAT_EQ(alone.r, 1.0f);
    EXPECT_NEAR(alone.a, 0.5f, 0.01f);

    Image target = MakeImage(4, 4, {0, 0, 0, 1});
    Image stamp = MakeImage(2, 2, {1, 1, 1, 1});
    Composite(target, stamp, 3, -1, 0.5f);  // only its lower-left pixel lands, at (3, 0)
    EXPECT_NEAR(PixelAt(target, 3, 0).r, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(PixelAt(target, 2, 0).r, 0.0f);
    EXPECT_FLOAT_EQ(PixelAt(target, 3, 1).r, 0.0f);
}

TEST(Painter, ArcsAndRoundedPolygonsSitWhereAsked) {
    // 0 to 90 degrees runs counter-clockwise from pointing right to pointing up.
    Image arc = MakeImage(100, 100);
    StrokeArc(arc, {50, 50}, 30, 0, 90, 6, Color{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(Alpha(arc, 71, 28), 1.0f);  // upper right
    EXPECT_FLOAT_EQ(Alpha(arc, 71, 71), 0.0f);  // not lower right
    EXPECT_FLOAT_EQ(Alpha(arc, 28, 28), 0.0f);  // nor upper left
    // A rounded polygon's fill and rim are painted once: a translucent paint stays even.
    Image rounded = MakeImage(100, 100);
    FillRoundedPolygon(rounded, {{20, 20}, {80, 20}, {80, 80}, {20, 80}}, 12, Color{1, 0, 0, 0.5f});
    EXPECT_NEAR(Alpha(rounded, 50, 50), 0.5f, 0.01f);
    EXPECT_NEAR(Alpha(rounded, 50, 20), 0.5f, 0.01f);  // on the edge, inside the rim
    EXPECT_NEAR(Alpha(rounded, 50, 15), 0.5f, 0.01f);  // the rim reaches past the edge
    EXPECT_FLOAT_EQ(Alpha(rounded, 14, 14), 0.0f);     // but the corner is round
}

TEST(Painter, GradientsHitTheirStopsAndFadeWithoutGreying) {
    Image image = MakeImage(40, 20);
    // Linear from x = 10 to x = 30: clamped before and after, halfway between in the middle.
    FillRoundedRect(image, 0, 0, 40, 10, 0,
                    Paint::Linear({10, 0}, {30, 0}, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}}));
    EXPECT_EQ(PixelAt(image, 2, 5), (Color{1, 0, 0, 1}));
    EXPECT_EQ(PixelAt(image, 37, 5), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(PixelAt(image, 20, 5).r, 0.5f, 0.03f);
    EXPECT_NEAR(PixelAt(image, 20, 5).b, 0.5f, 0.03f);
    // Radial to transparent: at half the radius half covered, and still yellow.
    FillRoundedRect(image, 0, 10, 40, 10, 0,
                    Paint::Radial({10.5f, 15.5f}, 10, {{0, {1, 1, 0, 1}}, {1, {0, 0, 0, 0}}}));
    Color half = PixelAt(image, 15, 15);
    EXPECT_NEAR(half.a, 0.5f, 0.03f);
    EXPECT_NEAR(half.r, 1.0f, 0.02f);
    EXPECT_NEAR(half.g, 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(Alpha(image, 25, 15), 0.0f);
    // Squashed, the same fade is reached at half the distance up and down.
    Image squashed = MakeImage(40, 40);
    FillRoundedRect(squashed, 0, 0, 40, 40, 0,
                    Paint::Radial({20.5f, 20.5f}, 16, {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}}, 2));
    EXPECT_NEAR(Alpha(squashed, 28, 20), Alpha(squashed, 20, 24), 0.03f);
}

TEST(Painter, BlurSpreadsWithoutLosingOrDarkening) {
    Image image = MakeImage(60, 60);
    FillRoundedRect(image, 20, 20, 20, 20, 0, Color{1, 1, 1, 1});
    Image soft = Blur(image, 4);
    EXPECT_NEAR(Area(soft), Area(image), Area(image) * 0.02f);
    EXPECT_GT(Alpha(soft, 16, 30), 0.05f);      // spread past the edge
    EXPECT_LT(Alpha(soft, 20, 30), 0.9f);       // the edge itself softened
    EXPECT_GT(PixelAt(soft, 16, 30).r, 0.97f);  // premultiplied: white stays white

    // Across a line, any radius keeps the line's weight and spreads it as three boxes of that
    // radius would (variance r (r + 1)), also where wide blurs work at a lower resolution.
    for (float r : {1.0f, 2.0f, 2.5f, 3.0f, 5.0f, 8.0f, 14.0f}) {
        Image line = MakeImage(300, 300);
        FillRoundedRect(line, 0, 149, 300, 2, 0, Color{1, 1, 1, 1});
        Image blurred = Blur(line, r);
        double mass = 0, spread = 0;
        for (int y = 0; y < 300; ++y) {
            double a = Alpha(blurred, 150, y);
            mass += a;
            spread += a * (y + 0.5 - 150) * (y + 0.5 - 150);
        }
        EXPECT_NEAR(mass, 2, 0.05) << r;
        EXPECT_NEAR(spread / mass - 1.0 / 3, r * (r + 1), r * (r + 1) * 0.2 + 0.3) << r;
    }

    Image shadowed = MakeImage(60, 60);
    DrawShadow(shadowed, image, 0, 0, 0, 10, 3, {0, 0, 0, 0.5f});
    EXPECT_NEAR(Alpha(shadowed, 30, 40), 0.5f, 0.02f);  // moved down by 10
    EXPECT_FLOAT_EQ(Alpha(shadowed, 30, 18), 0.0f);
}

// A shape painted in a ShadowLayer (at the blur's working resolution) casts the shadow the
// full-size shape casts, for blurs worked at a half and a quarter of the resolution too.
TEST(Painter, ShadowLayersCastTheFullSizeShadow) {
    for (float scale : {1.0f, 0.5f})
        for (float blur : {1.0f, 3.0f, 8.0f, 14.0f}) {
            Image full = MakeImage(200, 160, {0.2f, 0.3f, 0.6f, 1}, scale), small = full;
            Image shape = MakeLayer(full);
            FillRoundedRect(shape, 40.5f, 30.2f, 120, 90, 30, Color{1, 1, 1, 1});
            DrawShadow(full, shape, 0, 0, 0, 8, blur, {0, 0, 0.1f, 0.5f});
            Image part = ShadowLayer(small, 40.5f, 30.2f, 120, 90, blur);
            EXPECT_LE(part.width, shape.width) << blur;
            FillRoundedRect(part, 40.5f, 30.2f, 120, 90, 30, Color{1, 1, 1, 1});
            DrawShadow(small, part, 0, 0, 0, 8, blur, {0, 0, 0.1f, 0.5f});
            int worst = 0;
            for (std::size_t i = 0; i < full.argb.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((full.argb[i] >> shift) & 0xFF) -
                                                     int((small.argb[i] >> shift) & 0xFF)));
            EXPECT_LE(worst, 3) << scale << " " << blur;
        }
}

// A smooth paint painted at a quarter of the resolution and grown (every channel, or only the
// alpha of a one-colour picture, kept inside a shape) looks as painted at full size.
TEST(Painter, SmoothPicturesPaintedSmallGrowToTheFullSizeOnes) {
    const Paint glow = Paint::Radial(
        {70, 40}, 90,
        {{0, {1, 0.9f, 0.4f, 0.8f}}, {0.5f, {1, 0.6f, 0.1f, 0.4f}}, {1, {1, 0.5f, 0, 0}}});
    Image full = MakeImage(160, 120, {0, 0, 0, 0});
    FillRoundedRect(full, 0, 0, 160, 120, 0, glow);
    Image small = MakeImage(160, 120, {0, 0, 0, 0}, 0.25f);
    FillRoundedRect(small, 0, 0, 160, 120, 0, glow);
    Image grown = Grown(small, 1);
    ASSERT_EQ(grown.width, full.width);
    ASSERT_EQ(grown.height, full.height);
    int worst = 0;
    for (std::size_t i = 0; i < full.argb.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int((full.argb[i] >> shift) & 0xFF) -
                                             int((grown.argb[i] >> shift) & 0xFF)));
    EXPECT_LE(worst, 6);  // of 255, where the paint bends most
    // One colour through its alpha, inside a disc only.
    Image disc = MakeImage(160, 120);
    FillCircle(disc, {80, 60}, 40, Color{1, 1, 1, 1});
    Image painted = MakeImage(160, 120, {0, 0, 0, 1});
    DrawGrown(painted, small, {1, 1, 1, 1}, &disc);
    EXPECT_NEAR(PixelAt(painted, 80, 60).r, PixelAt(full, 80, 60).a, 0.02f);
    EXPECT_FLOAT_EQ(PixelAt(painted, 20, 20).r, 0.0f);  // outside the disc
}

TEST(Painter, ClipKeepsALayerInsideItsMask) {
    Image mask = MakeImage(20, 20);
    FillCircle(mask, {10, 10}, 6, Color{1, 1, 1, 1});
    Image layer = MakeImage(20, 20, {1, 0, 0, 1});
    ClipToAlpha(layer, mask);
    EXPECT_FLOAT_EQ(Alpha(layer, 10, 10), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(layer, 1, 1), 0.0f);
    EXPECT_NEAR(Area(layer), Area(mask), 0.5f);
}

// A layer over part of a picture (with room for its shadow's blur) paints, shadows, clips and
// composites as a layer of the whole picture does, at any scale; what falls outside it is lost.
TEST(Painter, PartLayersPaintAsWholeOnes) {
    for (float scale : {1.0f, 0.5f, 0.75f}) {
        auto paint = [scale](bool part) {
            Image image = MakeImage(120, 90, {0.1f, 0.2f, 0.5f, 1}, scale);
            Image shape = part ? MakeLayer(image, 5.3f, 5.6f, 90, 80) : MakeLayer(image);
            FillRoundedRect(shape, 30, 25, 40, 30, 8, Color{1, 0.5f, 0, 1});
            StrokeLine(shape, {25, 60}, {75, 60}, 4, Color{0, 1, 0, 1});
            DrawShadow(image, shape, 0, 0, 2, 6, 3, {0, 0, 0, 0.5f});
            Image mask = part ? MakeLayer(shape, 30, 20, 30, 30) : MakeLayer(image);
            FillCircle(mask, {45, 35}, 12, Color{1, 1, 1, 1});
            if (part) {
                Composite(image, shape, mask);  // clipped and put back in one pass
            } else {
                ClipToAlpha(shape, mask);
                Composite(image, shape, 0, 0);
            }
            FillThrough(
                image, mask,
                Paint::Linear({0, 23}, {0, 47}, {{0, {1, 1, 1, 0.5f}}, {1, {1, 0, 1, 0.5f}}}));
            return image;
        };
        Image whole = paint(false), part = paint(true);
        ASSERT_EQ(part.argb.size(), whole.argb.size());
        int worst = 0;
        for (std::size_t i = 0; i < whole.argb.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((whole.argb[i] >> shift) & 0xFF) -
                                                 int((part.argb[i] >> shift) & 0xFF)));
        EXPECT_LE(worst, 1) << scale;
    }
    Image image = MakeImage(120, 90);
    Image part = MakeLayer(image, 20, 14, 60, 50);
    EXPECT_EQ(part.originX, 20);
    EXPECT_EQ(part.width, 60);
    StrokeLine(part, {25, 60}, {110, 60}, 4, Color{0, 1, 0, 1});
    Composite(image, part, 0, 0);
    EXPECT_GT(Alpha(image, 70, 60), 0.9f);
    EXPECT_FLOAT_EQ(Alpha(image, 90, 60), 0.0f);  // past the layer's right edge at 80
    // A layer reaching past its picture is kept inside it.
    Image corner = MakeLayer(image, -10, 80, 40, 40);
    EXPECT_EQ(corner.originX, 0);
    EXPECT_EQ(corner.originY, 80);
    EXPECT_EQ(corner.width, 30);
    EXPECT_EQ(corner.height, 10);
}

TEST(Painter, ScaleAveragesAndKeepsLayout) {
    // Left half white, right half black: shrinking by ten keeps the halves apart.
    Image image = MakeImage(100, 40, {0, 0, 0, 1});
    FillRoundedRect(image, 0, 0, 50, 40, 0, Color{1, 1, 1, 1});
    Image small = Scale(image, 10, 4);
    ASSERT_EQ(small.width, 10);
    ASSERT_EQ(small.height, 4);
    EXPECT_GT(PixelAt(small, 2, 1).r, 0.99f);
    EXPECT_LT(PixelAt(small, 7, 1).r, 0.01f);
    // A fine checkerboard shrinks to its average grey, not to one of its colours.
    Image checker = MakeImage(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            SetPixel(checker, x, y, (x + y) % 2 ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
    Image grey = Scale(checker, 8, 8);
    EXPECT_NEAR(PixelAt(grey, 3, 3).r, 0.5f, 0.02f);
    // Growing a transparent-edged dot does not pull black into its rim.
    Image dot = MakeImage(4, 4);
    SetPixel(dot, 1, 1, {1, 1, 0, 1});
    Image big = Scale(dot, 16, 16);
    for (int x = 0; x < 16; ++x)
        if (Alpha(big, x, 6) > 0.05f) {
            EXPECT_GT(PixelAt(big, x, 6).r, 0.97f) << x;
        }
}

TEST(PngWriter, OutputReadsBackToThePixelsAndCompresses) {
    // With alpha: RGBA, exactly the straight pixels.
    Image translucent = Gradient(200, 100);
    int w = 0, h = 0;
    EXPECT_EQ(DecodePng(EncodePng(translucent), w, h), ToRgba(translucent));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    // An opaque screen-sized picture of smooth colour is stored as RGB, many times smaller.
    Image screen = MakeImage(1080, 1920);
    FillRoundedRect(screen, 0, 0, 1080, 1920, 0,
                    Paint::Linear({0, 0}, {0, 1920}, {{0, Hex(0x0b1740)}, {1, Hex(0x6a36b8)}}));
    FillCircle(screen, {540, 900}, 300, Hex(0xff6a3d));
    std::vector<std::uint8_t> png = EncodePng(screen);
    EXPECT_EQ(png[25], 2);  // IHDR colour type: RGB
    EXPECT_LT(png.size(), screen.argb.size() * 4 / 50);
    EXPECT_EQ(DecodePng(png, w, h), ToRgba(screen));
}

TEST(PngWriter, WritesFilesAndRefusesWhatItCannotWrite) {
    Image image = Gradient(5, 4);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "hexapop_png_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "out.png").string();
    ASSERT_TRUE(WritePng(image, path));
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(bytes, EncodePng(image));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(WritePng(image, (dir / "missing" / "x.png").string()));
    EXPECT_FALSE(WritePng(Image{}, "/tmp/never.png"));
    Image broken{4, 4, {}};  // buffer does not match the size
    EXPECT_TRUE(EncodePng(broken).empty());
}

TEST(Lettering, OutlinesSitOnTheBaselineAndFillLikeTheFont) {
    const float cap = 50;
    for (char c : std::string("ABCDEFGHIKLMNOPRSTUVWXYZ0123456789!:-+")) {  // J and Q descend
        std::string s(1, c);
        std::vector<Path> contours = Lettering::Layout(s, {100, 200}, cap);
        ASSERT_FALSE(contours.empty()) << c;
        float top = 1e9f, bottom = -1e9f;
        for (const Path& p : contours)
            for (Vec2 v : p) {
                top = std::min(top, v.y);
                bottom = std::max(bottom, v.y);
            }
        EXPECT_GE(top, 200 - cap * 1.06f) << c;  // round letters overshoot a little
        EXPECT_LE(bottom, 200 + cap * 0.06f) << c;
    }
    // Capitals are cap high; spacing adds between letters only.
    std::vector<Path> h = Lettering::Layout("H", {0, 100}, cap);
    float top = 1e9f;
    for (const Path& p : h)
        for (Vec2 v : p) top = std::min(top, v.y);
    EXPECT_NEAR(top, 100 - cap, 0.5f);
    EXPECT_NEAR(Lettering::Width("HH", cap, 10), Lettering::Width("HH", cap) + 10, 0.01f);
    EXPECT_GT(Lettering::Width("HHH", cap), Lettering::Width("HH", cap) * 1.3f);
    // Set far from the origin, a long line keeps every letter.
    EXPECT_EQ(Lettering::Layout("LEVEL COMPLETE", {900, 700}, 30).size(),
              Lettering::Layout("LEVEL COMPLETE", {0, 0}, 30).size());
    // Filled, an O keeps its counter open; centred, its ink is centred.
    Image o = MakeImage(100, 100);
    FillPaths(o, Lettering::Centred("O", {50, 50}, 60), Color{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(Alpha(o, 50, 50), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(o, 50, 22), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(o, 50, 78), 1.0f);
    EXPECT_NEAR(Alpha(o, 27, 50), Alpha(o, 72, 50), 0.05f);
}

TEST(ColourSpace, MatchesReferenceValuesAndKeepsLightnessInGamut) {
    Lab white = ToLab({1, 1, 1, 1});
    EXPECT_NEAR(white.L, 100, 0.05f);
    EXPECT_NEAR(white.a, 0, 0.05f);
    Lab red = ToLab({1, 0, 0, 1});
    EXPECT_NEAR(red.L, 53.24f, 0.05f);
    EXPECT_NEAR(red.a, 80.09f, 0.1f);
    EXPECT_NEAR(red.b, 67.20f, 0.1f);
    // A chroma far outside sRGB is lowered, never the lightness.
    for (float hue : {0.f, 90.f, 140.f, 280.f})
        for (float L : {30.f, 60.f, 90.f}) {
            Color c = FromLchInGamut(L, 150, hue);
            EXPECT_NEAR(ToLab(c).L, L, 0.3f) << hue << " " << L;
        }
}
