// What a frame draws on a software renderer: nothing when its pixels are the last frame's.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/render/renderer.h"
#include "platform/render/resample_batch.h"
#include "platform/render/sprite.h"

using namespace engine;

namespace {

constexpr int kWidth = 200, kHeight = 400;

// A software renderer on its own surface.
struct SoftwareTarget {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

// A camera showing 100 screen pixels a world unit, the world's origin at the screen's centre.
GameObject* AddCamera(World& w) {
    GameObject* cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = kHeight / 200.0f;
    cam->transform().localPosition = {0, 0, -10};
    return cam;
}

GameObject* AddBall(World& w, int pixels) {
    auto sprite = std::make_shared<Sprite>();
    sprite->image = std::make_shared<Image>(MakeImage(pixels, pixels, {1, 0.5f, 0, 1}));
    sprite->width = sprite->height = pixels;
    GameObject* o = w.CreateObject("Ball");
    o->AddComponent<SpriteRenderer>()->sprite = sprite;
    return o;
}

}  // namespace

TEST(RendererFrames, AMoveWithinAPixelIsNoChangeAndAMoveAcrossOneIsDrawnWhereItWas) {
    Screen::SetSize(kWidth, kHeight);
    World w;
    AddCamera(w);
    GameObject* ball = AddBall(w, 20);
    SoftwareTarget target;
    Renderer renderer(target.sdl);
    w.Step(1 / 60.0f);
    ASSERT_TRUE(renderer.DrawFrame(w, true).drawn);
    // From its left edge at x = 90 px (the fraction is 0 there). A move within a pixel draws
    // nothing but is still a move: the picture is not still.
    struct Case {
        float x;  // screen pixels the ball's left edge is moved to
        bool drawn;
        bool moved;
    } cases[] = {{90.3f, false, true}, {90.9f, false, true}, {90.9f, false, false},
                 {91.2f, true, true},  {91.7f, false, true}, {89.6f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ball->transform().localPosition = {(c.x + 10 - kWidth / 2) / 100.0f, 0, 0};
        w.Step(1 / 60.0f);
        Renderer::Frame f = renderer.DrawFrame(w, true);
        EXPECT_EQ(f.drawn, c.drawn);
        EXPECT_EQ(f.moved, c.moved);
        if (!f.drawn) continue;
        ASSERT_EQ(f.areas.size(), 1u);
        EXPECT_LE(f.areas[0].w, 24);  // the old place and the new, a pixel apart, not the screen
        EXPECT_LE(f.areas[0].h, 22);
    }
}

namespace {

// A picture whose corners differ, so that a turn or a mirror the wrong way shows.
std::shared_ptr<Image> Lopsided(int w, int h) {
    auto img = std::make_shared<Image>(MakeImage(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool corner = x < w / 3 && y < h / 3;
            SetPixel(*img, x, y, corner ? Color{1, 0.1f, 0.1f, 1} : Color{0.1f, 0.3f, 1, 0.8f});
        }
    return img;
}

double MeanDifference(const SDL_Surface* a, const SDL_Surface* b) {
    double sum = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth * 4; ++x)
            sum += std::abs(int(static_cast<const Uint8*>(a->pixels)[y * a->pitch + x]) -
                            int(static_cast<const Uint8*>(b->pixels)[y * b->pitch + x]));
    return sum / (kWidth * kHeight * 4);
}

}  // namespace

// A turned or mirrored picture is turned once and copied after; it must land where the software
// renderer's own turn puts it, the same way round.
TEST(RendererFrames, TurnedAndMirroredPicturesMatchTheSoftwareRenderersOwnTurn) {
    auto img = Lopsided(30, 60);
    struct Case {
        float angle;
        bool flip;
    } cases[] = {{15, false}, {90, false}, {-40, true}, {0, true}, {180, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << (c.flip ? " mirrored" : ""));
        SoftwareTarget ours, sdls;
        for (SoftwareTarget* t : {&ours, &sdls}) {
            SDL_SetRenderDrawColor(t->sdl, 40, 40, 40, 255);
            SDL_RenderClear(t->sdl);
        }
        SDL_FRect dst{60.4f, 100.7f, 45.5f, 91.0f};
        {
            Renderer r(ours.sdl);
            r.DrawImage(img, dst, Color::White(), c.angle, c.flip);
        }
        std::vector<std::uint8_t> rgba = ToRgba(*img);
        SDL_Texture* tex = SDL_CreateTexture(sdls.sdl, SDL_PIXELFORMAT_ABGR8888,
                                             SDL_TEXTUREACCESS_STATIC, img->width, img->height);
        SDL_UpdateTexture(tex, nullptr, rgba.data(), img->width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_FRect whole{std::trunc(dst.x), std::trunc(dst.y), dst.w, dst.h};
        SDL_RenderCopyExF(sdls.sdl, tex, nullptr, &whole, c.angle, nullptr,
                          c.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        SDL_RenderFlush(ours.sdl);
        SDL_RenderFlush(sdls.sdl);
        SDL_DestroyTexture(tex);
        // Filtering differs a little at the edges; a wrong turn, mirror or place differs a lot.
        EXPECT_LT(MeanDifference(ours.surface, sdls.surface), 0.5);
    }
}

// An aim that swings between two directions, resting a while on each, turns its picture once for
// each direction, not at every swing.
TEST(RendererFrames, APictureTurnedBackAndForthIsTurnedOnceForEachWay) {
    Screen::SetSize(kWidth, kHeight);
    World w;
    AddCamera(w);
    GameObject* arrow = AddBall(w, 20);
    GameObject* mover = AddBall(w, 10);  // keeps every frame drawn
    SoftwareTarget target;
    Renderer renderer(target.sdl);
    for (int frame = 0; frame < 240; ++frame) {
        arrow->transform().localEulerAngles = {0, 0, (frame / 40) % 2 ? 30.0f : -30.0f};
        mover->transform().localPosition = {float(frame % 50) / 50, 1, 0};
        w.Step(1 / 60.0f);
        ASSERT_TRUE(renderer.DrawFrame(w, true).drawn);
    }
    EXPECT_EQ(renderer.turnsMade(), 2u);
}

// Sprites that move as one, whose fractions of a pixel differ, step a pixel in the same frame
// when they share an anchor; each on its own, they would step at different moments. Either way a
// frame in which they moved within a pixel is a move.
TEST(RendererFrames, SpritesSharingAnAnchorStepAPixelTogether) {
    for (bool anchored : {true, false}) {
        SCOPED_TRACE(anchored);
        Screen::SetSize(kWidth, kHeight);
        World w;
        AddCamera(w);
        GameObject* anchor = w.CreateObject("Field");
        GameObject* left = AddBall(w, 20);
        GameObject* right = AddBall(w, 20);
        // Left edges at x = 20.2 and 120.7 px, far apart: two areas when both move.
        left->transform().localPosition = {(20.2f + 10 - kWidth / 2) / 100.0f, 1, 0};
        right->transform().localPosition = {(120.7f + 10 - kWidth / 2) / 100.0f, -1, 0};
        if (anchored)
            for (GameObject* o : {left, right})
                o->GetComponent<SpriteRenderer>()->pixelAnchor = anchor;
        SoftwareTarget target;
        Renderer renderer(target.sdl);
        ASSERT_TRUE(renderer.DrawFrame(w, true).drawn);
        int together = 0, apart = 0;
        for (int frame = 0; frame < 30; ++frame) {
            for (GameObject* o : {anchor, left, right})
                o->transform().localPosition += Vec3{0.0013f, 0, 0};  // 0.13 px a frame
            Renderer::Frame f = renderer.DrawFrame(w, true);
            // Between steps they still move: the next frame must follow soon.
            EXPECT_TRUE(f.moved) << frame;
            if (!f.drawn) continue;
            (f.areas.size() == 2 ? together : apart)++;
        }
        if (anchored) {
            EXPECT_GT(together, 2);
            EXPECT_EQ(apart, 0);
        } else {
            EXPECT_GT(apart, 4);
        }
    }
}

// On a target surface, a translucent picture drawn untinted, at its own size or resampled, is
// blitted from a run-length encoded copy and makes no texture; its pixels are within 2/255 of
// the blend. Tinted, it is drawn from its texture as before.
TEST(RendererFrames, TranslucentPicturesOnATargetAreBlittedFromRuns) {
    auto disc = std::make_shared<Image>(MakeImage(40, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            float d = std::hypot(float(x) - 19.5f, float(y) - 19.5f) / 20;
            SetPixel(*disc, x, y, {1 - d, 0.6f, d, Clamp01(1.5f - d * 1.5f)});
        }
    struct Case {
        float scale;
        Color tint;
        bool runs;
    } cases[] = {{1, Color::White(), true},
                 {1.5f, Color::White(), true},
                 {1, {1, 1, 1, 0.5f}, false},
                 {1.5f, {0.5f, 1, 1, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " tint " << c.tint.r << "," << c.tint.a);
        Screen::SetSize(kWidth, kHeight);
        World w;
        AddCamera(w);
        GameObject* ball = AddBall(w, 40);
        auto* sr = ball->GetComponent<SpriteRenderer>();
        auto sprite = std::make_shared<Sprite>(*sr->sprite);
        sprite->image = disc;
        sr->sprite = sprite;
        sr->color = c.tint;
        ball->transform().localScale = {c.scale, c.scale, 1};
        w.Step(1 / 60.0f);
        SoftwareTarget blended, runs;
        Renderer plain(blended.sdl), onTarget(runs.sdl, runs.surface);
        ASSERT_TRUE(plain.DrawFrame(w).drawn);
        ASSERT_TRUE(onTarget.DrawFrame(w).drawn);
        SDL_RenderFlush(blended.sdl);
        SDL_RenderFlush(runs.sdl);
        EXPECT_EQ(onTarget.textures().Holds(disc.get()), !c.runs && c.scale == 1);
        int most = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth * 4; ++x) {
                int a = static_cast<const Uint8*>(
                    blended.surface->pixels)[y * blended.surface->pitch + x];
                int b =
                    static_cast<const Uint8*>(runs.surface->pixels)[y * runs.surface->pitch + x];
                most = std::max(most, std::abs(a - b));
            }
        EXPECT_LE(most, 2);
    }
}

// One colour stretched over a rectangle is drawn as a fill, tinted as a copy would be.
TEST(RendererFrames, AOnePixelPictureStretchedFillsItsRectangle) {
    struct Case {
        Color pixel, tint;
    } cases[] = {{{0.2f, 0.4f, 0.8f, 1}, Color::White()},
                 {{1, 1, 1, 1}, {0.5f, 0.25f, 1, 1}},
                 {{1, 0, 0, 0.5f}, Color::White()}};
    for (const Case& c : cases) {
        SoftwareTarget target;
        SDL_SetRenderDrawColor(target.sdl, 0, 0, 255, 255);
        SDL_RenderClear(target.sdl);
        {
            Renderer r(target.sdl);
            auto img = std::make_shared<Image>(MakeImage(1, 1, c.pixel));
            r.DrawImage(img, {10.5f, 20.5f, 100, 50}, c.tint);
        }
        SDL_RenderFlush(target.sdl);
        auto at = [&](int x, int y) {
            const auto* p = static_cast<const Uint8*>(target.surface->pixels) +
                            y * target.surface->pitch + x * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        float a = c.pixel.a * c.tint.a;
        std::array<int, 3> want{int(std::lround(255 * c.pixel.r * c.tint.r * a)),
                                int(std::lround(255 * c.pixel.g * c.tint.g * a)),
                                int(std::lround(255 * (c.pixel.b * c.tint.b * a + (1 - a))))};
        for (auto [x, y] : {std::pair{10, 20}, {109, 69}, {60, 40}})
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(at(x, y)[i], want[i], 2) << x << "," << y;
        EXPECT_EQ(at(9, 20), (std::array<int, 3>{0, 0, 255}));
        EXPECT_EQ(at(110, 40), (std::array<int, 3>{0, 0, 255}));
    }
}

// What an opaque picture covers is not drawn again under it; a translucent one covers nothing.
TEST(RendererFrames, OnlyOpaquePicturesHideWhatIsUnderThem) {
    Screen::SetSize(kWidth, kHeight);
    World w;
    AddCamera(w);
    auto add = [&](Color colour, Vec3 at, int pixels, int order) {
        GameObject* o = AddBall(w, pixels);
        auto* r = o->GetComponent<SpriteRenderer>();
        auto sprite = std::make_shared<Sprite>(*r->sprite);
        sprite->image = std::make_shared<Image>(MakeImage(pixels, pixels, colour));
        r->sprite = sprite;
        r->sortingOrder = order;
        o->transform().localPosition = at;
        return o;
    };
    add({1, 0, 0, 1}, {0, 0, 0}, 400, 0);                       // red under everything
    add({0, 0, 1, 0.5f}, {0, 0, 0}, 100, 1);                    // half-clear blue in the middle
    add({0, 1, 0, 1}, {0.5f, 1.5f, 0}, 40, 2);                  // a green square higher up
    GameObject* dot = add({1, 1, 1, 1}, {-0.2f, 0, 0}, 10, 3);  // a white dot on the glass
    SoftwareTarget target;
    Renderer renderer(target.sdl);
    auto at = [&](int x, int y) {
        const auto* p =
            static_cast<const Uint8*>(target.surface->pixels) + y * target.surface->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    for (int frame = 0; frame < 2; ++frame) {
        // The second frame draws only where the dot moved, inside the glass, over what the
        // first left: the red under the glass is drawn again there.
        if (frame == 1) dot->transform().localPosition = {0.2f, 0, 0};
        ASSERT_TRUE(renderer.DrawFrame(w, true).drawn);
        SDL_RenderFlush(target.sdl);
        for (int x : {82, 100, 118}) {
            std::array<int, 3> mixed = at(x, 200);
            bool onDot = x == (frame == 0 ? 82 : 118);
            EXPECT_NEAR(mixed[0], onDot ? 255 : 128, 2) << x;  // red shows through the glass
            EXPECT_NEAR(mixed[2], onDot ? 255 : 128, 2) << x;
        }
        EXPECT_EQ(at(150, 50), (std::array<int, 3>{0, 255, 0}));
        EXPECT_EQ(at(20, 380), (std::array<int, 3>{255, 0, 0}));
    }
}

// A picture shown at another size is resampled once to that size: its own-size texture is never
// made (it would only be memory, and the first frame's time), and an opaque one still hides what
// is under it. Resampled or drawn at its own size, the pixels are the same opaque colour.
TEST(RendererFrames, APictureShownResizedMakesNoTextureOfItsOwnSize) {
    Screen::SetSize(kWidth, kHeight);
    World w;
    AddCamera(w);
    GameObject* under = AddBall(w, 60);
    under->GetComponent<SpriteRenderer>()->sortingOrder = 0;
    GameObject* big = AddBall(w, 50);
    auto* r = big->GetComponent<SpriteRenderer>();
    auto sprite = std::make_shared<Sprite>(*r->sprite);
    sprite->image = std::make_shared<Image>(MakeImage(50, 50, {0, 1, 0, 1}));
    r->sprite = sprite;
    r->sortingOrder = 1;
    big->transform().localScale = {2, 2, 1};  // 100 x 100 pixels on screen
    SoftwareTarget target;
    Renderer renderer(target.sdl);
    w.Step(1 / 60.0f);
    ASSERT_TRUE(renderer.DrawFrame(w, true).drawn);
    SDL_RenderFlush(target.sdl);
    EXPECT_FALSE(renderer.textures().Holds(sprite->image.get()));
    EXPECT_TRUE(
        renderer.textures().Holds(under->GetComponent<SpriteRenderer>()->sprite->image.get()));
    EXPECT_TRUE(renderer.textures().Opaque(sprite->image));
    const auto* p = static_cast<const Uint8*>(target.surface->pixels) + 200 * target.surface->pitch;
    for (int x : {51, 100, 148}) EXPECT_EQ(p[x * 4 + 1], 255) << x;
    EXPECT_EQ(p[100 * 4 + 0], 0);
}

// Resampled side by side on several threads, each picture is the one resampled alone, in its own
// surface: more pictures than threads, of other sizes and parts, translucent ones among them.
TEST(ResampleBatch, PicturesMadeTogetherAreTheOnesMadeAlone) {
    struct Case {
        int iw, ih;
        SDL_Rect src;
        int w, h;
    } cases[] = {{60, 40, {0, 0, 60, 40}, 150, 90}, {30, 30, {0, 0, 30, 30}, 17, 17},
                 {80, 20, {10, 0, 40, 20}, 99, 31}, {20, 60, {0, 0, 20, 60}, 13, 203},
                 {45, 45, {0, 0, 45, 45}, 46, 46},  {64, 64, {8, 8, 32, 32}, 128, 96},
                 {16, 90, {0, 0, 16, 90}, 40, 300}};
    std::vector<SDL_Surface*> together, alone;
    ResampleBatch batch(3);
    for (const Case& c : cases) {
        auto img = Lopsided(c.iw, c.ih);
        together.push_back(
            SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888));
        alone.push_back(SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(ResampleBatch::Resample(*img, c.src, alone.back()));
        batch.Add(img, c.src, together.back());
    }
    std::vector<bool> made = batch.Finish();
    ASSERT_EQ(made.size(), std::size(cases));
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_TRUE(made[i]) << i;
        for (int y = 0; y < alone[i]->h; ++y)
            ASSERT_EQ(std::memcmp(static_cast<Uint8*>(alone[i]->pixels) + y * alone[i]->pitch,
                                  static_cast<Uint8*>(together[i]->pixels) + y * together[i]->pitch,
                                  std::size_t(alone[i]->w) * 4),
                      0)
                << "picture " << i << " row " << y;
        SDL_FreeSurface(alone[i]);
        SDL_FreeSurface(together[i]);
    }
}
