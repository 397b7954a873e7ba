#include <gtest/gtest.h>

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
#include "platform/gfx/paint.h"
#include "platform/gfx/png_writer.h"
#include "platform/gfx/shapes.h"
#include "platform/gfx/stroke_font.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

float Alpha(const Image& image, int x, int y) {
    return PixelAt(image, x, y).a;
}

// Sum of alpha over the image: the painted area in pixels.
float Area(const Image& image) {
    float sum = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) sum += image.rgba[i] / 255.0f;
    return sum;
}

std::uint32_t ReadBig(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
};

// Splits a PNG into its chunks, checking the signature and every chunk's CRC.
std::vector<Chunk> ReadChunks(const std::vector<std::uint8_t>& png) {
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_GE(png.size(), 8u);
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        std::uint32_t len = ReadBig(png, at);
        Chunk c;
        c.type.assign(png.begin() + at + 4, png.begin() + at + 8);
        c.data.assign(png.begin() + at + 8, png.begin() + at + 8 + len);
        EXPECT_EQ(ReadBig(png, at + 8 + len), Crc32(png.data() + at + 4, len + 4)) << c.type;
        chunks.push_back(std::move(c));
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    return chunks;
}

// Inflates a zlib stream made only of stored deflate blocks, checking headers and the Adler-32.
std::vector<std::uint8_t> InflateStored(const std::vector<std::uint8_t>& z) {
    EXPECT_EQ(z[0] & 0x0F, 8);               // deflate
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // header check bits
    std::vector<std::uint8_t> out;
    std::size_t at = 2;
    bool last = false;
    while (!last && at < z.size()) {
        last = z[at] & 1;
        EXPECT_EQ((z[at] >> 1) & 3, 0) << "only stored blocks are expected";
        std::size_t len = z[at + 1] | (z[at + 2] << 8);
        std::size_t nlen = z[at + 3] | (z[at + 4] << 8);
        EXPECT_EQ(len ^ 0xFFFF, nlen);
        out.insert(out.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
        at += 5 + len;
    }
    EXPECT_TRUE(last);
    EXPECT_EQ(ReadBig(z, at), Adler32(out.data(), out.size()));
    EXPECT_EQ(at + 4, z.size());
    return out;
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

TEST(Painter, GradientsHitTheirStopsAndFadeWithoutGreying) {
    Paint linear = Paint::Linear({0, 0}, {10, 0}, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}});
    EXPECT_EQ(linear.At(-5, 3), (Color{1, 0, 0, 1}));
    EXPECT_EQ(linear.At(20, 3), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(linear.At(5, 0).r, 0.5f, 1e-5f);
    Paint radial = Paint::Radial({0, 0}, 10, {{0, {1, 1, 0, 1}}, {1, {0, 0, 0, 0}}});
    Color half = radial.At(0, 5);
    EXPECT_NEAR(half.a, 0.5f, 1e-5f);
    EXPECT_NEAR(half.r, 1.0f, 1e-5f);  // a fade to transparent keeps the hue
    EXPECT_NEAR(half.g, 1.0f, 1e-5f);
}

TEST(Painter, BlurSpreadsWithoutLosingOrDarkening) {
    Image image = MakeImage(60, 60);
    FillRoundedRect(image, 20, 20, 20, 20, 0, Color{1, 1, 1, 1});
    Image soft = Blur(image, 4);
    EXPECT_NEAR(Area(soft), Area(image), Area(image) * 0.02f);
    EXPECT_GT(Alpha(soft, 16, 30), 0.05f);      // spread past the edge
    EXPECT_LT(Alpha(soft, 20, 30), 0.9f);       // the edge itself softened
    EXPECT_GT(PixelAt(soft, 16, 30).r, 0.97f);  // premultiplied: white stays white

    Image shadowed = MakeImage(60, 60);
    DrawShadow(shadowed, image, 0, 0, 0, 10, 3, {0, 0, 0, 0.5f});
    EXPECT_NEAR(Alpha(shadowed, 30, 40), 0.5f, 0.02f);  // moved down by 10
    EXPECT_FLOAT_EQ(Alpha(shadowed, 30, 18), 0.0f);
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

TEST(PngWriter, ChecksumsMatchKnownValues) {
    const std::string iend = "IEND";
    EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(iend.data()), 4), 0xAE426082u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(Adler32(reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()),
              0x11E60398u);
}

TEST(PngWriter, OutputParsesBackToThePixels) {
    // 200 x 100 RGBA is 80 KB of rows: more than one stored block.
    for (Image image : {Gradient(3, 2), Gradient(200, 100)}) {
        std::vector<Chunk> chunks = ReadChunks(EncodePng(image));
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[0].type, "IHDR");
        EXPECT_EQ(chunks[1].type, "IDAT");
        EXPECT_EQ(chunks[2].type, "IEND");
        const std::vector<std::uint8_t>& h = chunks[0].data;
        ASSERT_EQ(h.size(), 13u);
        EXPECT_EQ(ReadBig(h, 0), std::uint32_t(image.width));
        EXPECT_EQ(ReadBig(h, 4), std::uint32_t(image.height));
        EXPECT_EQ(h[8], 8);  // bit depth
        EXPECT_EQ(h[9], 6);  // RGBA
        std::vector<std::uint8_t> raw = InflateStored(chunks[1].data);
        std::size_t row = std::size_t(image.width) * 4;
        ASSERT_EQ(raw.size(), (row + 1) * image.height);
        for (int y = 0; y < image.height; ++y) {
            EXPECT_EQ(raw[y * (row + 1)], 0);  // no filter
            EXPECT_TRUE(std::equal(raw.begin() + y * (row + 1) + 1,
                                   raw.begin() + (y + 1) * (row + 1), image.rgba.begin() + y * row))
                << "row " << y;
        }
    }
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

TEST(StrokeFont, LaysOutEveryGlyphInsideItsCapHeight) {
    const std::string all = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789!:-+.x";
    for (char c : all) {
        std::vector<Path> strokes = StrokeFont::Layout(std::string(1, c), {100, 200}, 50, 10);
        ASSERT_FALSE(strokes.empty()) << c;
        float width = StrokeFont::Width(std::string(1, c), 50, 10);
        for (const Path& p : strokes)
            for (Vec2 v : p) {
                EXPECT_GE(v.y, 200 - 50 - 0.5f) << c;
                EXPECT_LE(v.y, 200 + 0.5f) << c;
                EXPECT_GE(v.x, 100 - 0.5f) << c;
                EXPECT_LE(v.x, 100 + width + 0.5f) << c;
            }
    }
    // Spacing adds between glyphs only; unknown characters advance like a space.
    EXPECT_FLOAT_EQ(StrokeFont::Width("HH", 50, 10), 2 * StrokeFont::Width("H", 50, 10) + 10);
    EXPECT_FLOAT_EQ(StrokeFont::Width("A~B", 50, 10), StrokeFont::Width("A B", 50, 10));
    EXPECT_FLOAT_EQ(StrokeFont::Width("go", 50, 10), StrokeFont::Width("GO", 50, 10));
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
