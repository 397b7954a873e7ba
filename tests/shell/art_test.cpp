#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/colour_space.h"
#include "platform/gfx/image.h"
#include "platform/gfx/paint.h"
#include "platform/gfx/png_writer.h"
#include "shell/art/game_art.h"

using namespace hexapop;
using engine::Color;
using engine::Image;

namespace {

// Painting the whole set takes a moment, so every test shares one painting of each kind.
const std::map<std::string, SpriteArt>& Plain() {
    static const auto art = PaintGameArt(false);
    return art;
}
const std::map<std::string, SpriteArt>& WithSymbols() {
    static const auto art = PaintGameArt(true);
    return art;
}

const Image& Ball(const std::map<std::string, SpriteArt>& art, int id) {
    return art.at("ball" + std::to_string(id)).image;
}

// Mean colour of the fully opaque pixels, averaged in linear light.
Color MeanOpaque(const Image& image) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    std::vector<std::uint8_t> rgba = engine::ToRgba(image);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        if (rgba[i + 3] != 255) continue;
        r += engine::SrgbToLinear(rgba[i] / 255.0f);
        g += engine::SrgbToLinear(rgba[i + 1] / 255.0f);
        b += engine::SrgbToLinear(rgba[i + 2] / 255.0f);
        ++n;
    }
    return {engine::LinearToSrgb(float(r / n)), engine::LinearToSrgb(float(g / n)),
            engine::LinearToSrgb(float(b / n)), 1};
}

// How a colour looks to a dichromat: Machado, Oliveira and Fernandes (2009), severity 1, applied
// to linear sRGB.
Color Simulate(Color c, const float m[3][3]) {
    float lin[3] = {engine::SrgbToLinear(c.r), engine::SrgbToLinear(c.g),
                    engine::SrgbToLinear(c.b)};
    float out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = engine::LinearToSrgb(
            engine::Clamp01(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]));
    return {out[0], out[1], out[2], 1};
}

// The simulation matrices for protanopia, deuteranopia and tritanopia.
const float kProtan[3][3] = {{0.152286f, 1.052583f, -0.204868f},
                             {0.114503f, 0.786281f, 0.099216f},
                             {-0.003882f, -0.048116f, 1.051998f}};
const float kDeutan[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                             {0.280085f, 0.672501f, 0.047413f},
                             {-0.011820f, 0.042940f, 0.968881f}};
const float kTritan[3][3] = {{1.255528f, -0.076749f, -0.178779f},
                             {-0.078411f, 0.930809f, 0.147602f},
                             {0.004733f, 0.691367f, 0.303900f}};

float DeltaE(Color a, Color b) {
    engine::Lab p = engine::ToLab(a), q = engine::ToLab(b);
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

}  // namespace

TEST(GameArt, PaintsEveryListedSpriteAndNothingElse) {
    std::set<std::string> listed(kGameArtNames.begin(), kGameArtNames.end());
    EXPECT_EQ(listed.size(), kGameArtNames.size()) << "a name is listed twice";
    for (const auto* art : {&Plain(), &WithSymbols()}) {
        EXPECT_EQ(art->size(), listed.size());
        for (const std::string& name : listed) {
            auto it = art->find(name);
            ASSERT_NE(it, art->end()) << name;
            const SpriteArt& s = it->second;
            ASSERT_GT(s.image.width, 0) << name;
            ASSERT_GT(s.image.height, 0) << name;
            ASSERT_EQ(s.image.argb.size(), std::size_t(s.image.width) * s.image.height) << name;
            EXPECT_GT(s.pixelsPerUnit, 0) << name;
            EXPECT_TRUE(s.pivotX >= 0 && s.pivotX <= 1 && s.pivotY >= 0 && s.pivotY <= 1) << name;
            // Something is drawn: a clearly visible share of the pixels.
            std::size_t seen = 0;
            for (std::uint32_t p : s.image.argb) seen += (p >> 24) > 128;
            EXPECT_GT(seen, s.image.argb.size() / 50) << name;
        }
    }
}

TEST(GameArt, BallsAreRoundAndOfTheBoardSize) {
    for (int id = 0; id < kBallColourCount; ++id) {
        const SpriteArt& s = Plain().at("ball" + std::to_string(id));
        EXPECT_EQ(s.image.width, kBallPixels);
        EXPECT_EQ(s.image.height, kBallPixels);
        EXPECT_FLOAT_EQ(s.image.width / s.pixelsPerUnit, kBallWorldSize);
        int mid = kBallPixels / 2;
        EXPECT_EQ(engine::PixelAt(s.image, mid, mid).a, 1.0f) << id;
        EXPECT_EQ(engine::PixelAt(s.image, mid, 1).a, 1.0f) << id;  // reaches its edge
        EXPECT_EQ(engine::PixelAt(s.image, 0, 0).a, 0.0f) << id;    // but not its corners
        EXPECT_EQ(engine::PixelAt(s.image, kBallPixels - 1, kBallPixels - 1).a, 0.0f) << id;
    }
}

// Lightness tells the balls apart whatever the viewer's colour vision. A ball's lightness here
// is the median L* of its pixels: the body colour, without the highlights and rim that every
// ball shares. Twelve colours between the darkest that still reads on the dark-blue background
// and the lightest that still has a colour (median L* about 27 to 84) leave about 5 L* a step;
// each pair must stay at least 4.5 apart, several just-noticeable steps (about 1 L* each) side by
// side. Protanopia and deuteranopia, the common red-green deficiencies, shift the lightness of
// reds and greens (each pixel simulated as in the test below), so one spacing has to serve all
// three views: there each pair must still be 2.8 apart.
TEST(GameArt, BallColoursDifferInLightnessAlsoForRedGreenDeficiencies) {
    const struct {
        const char* name;
        const float (*m)[3];
        float apart;
    } views[] = {{"normal", nullptr, 4.5f}, {"protan", kProtan, 2.8f}, {"deutan", kDeutan, 2.8f}};
    for (const auto& view : views) {
        float lightness[kBallColourCount];
        for (int id = 0; id < kBallColourCount; ++id) {
            std::vector<std::uint8_t> ball = engine::ToRgba(Ball(Plain(), id));
            std::vector<float> values;
            for (std::size_t i = 0; i < ball.size(); i += 4) {
                if (ball[i + 3] != 255) continue;
                Color c{ball[i] / 255.0f, ball[i + 1] / 255.0f, ball[i + 2] / 255.0f, 1};
                values.push_back(engine::ToLab(view.m ? Simulate(c, view.m) : c).L);
            }
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            lightness[id] = values[values.size() / 2];
        }
        for (int a = 0; a < kBallColourCount; ++a)
            for (int b = a + 1; b < kBallColourCount; ++b)
                EXPECT_GE(std::fabs(lightness[a] - lightness[b]), view.apart)
                    << view.name << ": ball" << a << " (L " << lightness[a] << ") and ball" << b
                    << " (L " << lightness[b] << ")";
    }
}

// Seen through a simulation of the three dichromacies, every pair of ball colours must still be
// a clearly visible difference apart (CIE76 distance of 10, where 2 is barely noticeable).
TEST(GameArt, BallColoursStayApartForColourBlindViewers) {
    const struct {
        const char* name;
        const float (*m)[3];
    } kinds[] = {{"protan", kProtan}, {"deutan", kDeutan}, {"tritan", kTritan}};
    for (const auto& kind : kinds)
        for (int a = 0; a < kBallColourCount; ++a)
            for (int b = a + 1; b < kBallColourCount; ++b) {
                Color ca = Simulate(MeanOpaque(Ball(Plain(), a)), kind.m);
                Color cb = Simulate(MeanOpaque(Ball(Plain(), b)), kind.m);
                EXPECT_GE(DeltaE(ca, cb), 10.0f) << kind.name << ": ball" << a << " and ball" << b;
            }
}

TEST(GameArt, SymbolsMarkOnlyTheBallsAndDifferPerColour) {
    // The symbol of each colour: the pixels that change when symbols are switched on.
    std::vector<std::vector<bool>> marks;
    for (int id = 0; id < kBallColourCount; ++id) {
        std::vector<std::uint8_t> plain = engine::ToRgba(Ball(Plain(), id));
        std::vector<std::uint8_t> marked = engine::ToRgba(Ball(WithSymbols(), id));
        std::vector<bool> mark(plain.size() / 4);
        int changed = 0;
        for (std::size_t p = 0; p < mark.size(); ++p) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(plain[p * 4 + c] - marked[p * 4 + c]);
            mark[p] = d > 90;
            changed += mark[p];
        }
        EXPECT_GT(changed, kBallPixels * kBallPixels / 40) << "ball" << id << " has no symbol";
        marks.push_back(mark);
    }
    for (int a = 0; a < kBallColourCount; ++a)
        for (int b = a + 1; b < kBallColourCount; ++b) {
            int both = 0, either = 0;
            for (std::size_t p = 0; p < marks[a].size(); ++p) {
                both += marks[a][p] && marks[b][p];
                either += marks[a][p] || marks[b][p];
            }
            EXPECT_LT(float(both) / float(either), 0.75f)
                << "ball" << a << " and ball" << b << " carry the same symbol";
        }
    // Everything that is not a ball is painted the same either way.
    for (const auto& [name, art] : Plain())
        if (name.rfind("ball", 0) != 0) {
            EXPECT_EQ(art.image.argb, WithSymbols().at(name).image.argb) << name;
        }
}

TEST(GameArt, LauncherPivotIsTheMiddleOfItsRing) {
    const SpriteArt& s = Plain().at("launcher");
    int px = int(s.pivotX * s.image.width), py = int(s.pivotY * s.image.height);
    EXPECT_LT(engine::PixelAt(s.image, px, py).a, 0.1f);  // the ball shows through
    int ring = kBallPixels / 2 + 10;
    for (auto [dx, dy] : {std::pair{ring, 0}, {-ring, 0}, {0, ring}, {0, -ring}})
        EXPECT_GT(engine::PixelAt(s.image, px + dx, py + dy).a, 0.8f) << dx << "," << dy;
}

// A contact sheet of every sprite, to look at while working on the art:
//   shell_tests --gtest_also_run_disabled_tests --gtest_filter=*ContactSheet*
TEST(GameArt, DISABLED_ContactSheet) {
    const int cell = 260, columns = 9;
    for (bool symbols : {false, true}) {
        const auto& art = symbols ? WithSymbols() : Plain();
        int rows = int((kGameArtNames.size() + columns - 1) / columns);
        Image sheet = engine::MakeImage(columns * cell, rows * cell, engine::Hex(0x13295c));
        int i = 0;
        for (std::string_view name : kGameArtNames) {
            const Image& image = art.at(std::string(name)).image;
            float scale =
                std::min(1.0f, (cell - 10.0f) / float(std::max(image.width, image.height)));
            Image thumb = engine::Scale(image, std::max(1, int(image.width * scale)),
                                        std::max(1, int(image.height * scale)));
            engine::Composite(sheet, thumb, (i % columns) * cell + (cell - thumb.width) / 2,
                              (i / columns) * cell + (cell - thumb.height) / 2);
            ++i;
        }
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     (symbols ? "hexapop_art_symbols.png" : "hexapop_art.png");
        ASSERT_TRUE(engine::WritePng(sheet, path.string()));
        std::printf("contact sheet: %s\n", path.string().c_str());
    }
}

// At half scale every sprite is the same drawing at half the pixels: its size and pixelsPerUnit
// halve (it covers the same space), and it looks like the full-size painting shrunk.
TEST(GameArt, PaintsTheSameDrawingAtHalfScale) {
    auto half = PaintGameArt(false, 0.5f);
    for (const auto& [name, full] : Plain()) {
        const SpriteArt& small = half.at(name);
        EXPECT_NEAR(small.image.width, full.image.width / 2.0, 1) << name;
        EXPECT_NEAR(small.image.height, full.image.height / 2.0, 1) << name;
        EXPECT_NEAR(small.image.width / small.pixelsPerUnit, full.image.width / full.pixelsPerUnit,
                    2 / small.pixelsPerUnit)
            << name;
        Image shrunk = engine::Scale(full.image, small.image.width, small.image.height);
        // Premultiplied channels, so that the colour of nearly clear pixels weighs little.
        double diff = 0;
        for (std::size_t i = 0; i < shrunk.argb.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                diff += std::abs(int((shrunk.argb[i] >> shift) & 0xFF) -
                                 int((small.image.argb[i] >> shift) & 0xFF));
        EXPECT_LT(diff / double(shrunk.argb.size() * 4), 4.0) << name;
    }
}

TEST(GameArt, OneSpritePaintsAloneAndMatchesTheFullSet) {
    auto all = hexapop::PaintGameArt(false);
    // btn_share and btn_sound_on share btn_back's body in the set, and must not take its icon.
    for (const char* name :
         {"ball3", "btn_slow_pressed", "bg_home", "launcher", "btn_share", "btn_sound_on"}) {
        auto one = hexapop::PaintGameSprite(name, false);
        ASSERT_TRUE(one) << name;
        EXPECT_EQ(one->image.argb, all.at(name).image.argb) << name;
        EXPECT_EQ(one->pivotY, all.at(name).pivotY) << name;
    }
    EXPECT_FALSE(hexapop::PaintGameSprite("no_such_sprite", false));
}
