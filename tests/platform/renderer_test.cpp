// What a frame draws on a software renderer: nothing when its pixels are the last frame's.
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/camera.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/render/renderer.h"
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
    // From its left edge at x = 90 px (the fraction is 0 there).
    struct Case {
        float x;  // screen pixels the ball's left edge is moved to
        bool drawn;
    } cases[] = {{90.3f, false}, {90.9f, false}, {91.2f, true}, {91.7f, false}, {89.6f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ball->transform().localPosition = {(c.x + 10 - kWidth / 2) / 100.0f, 0, 0};
        w.Step(1 / 60.0f);
        Renderer::Frame f = renderer.DrawFrame(w, true);
        EXPECT_EQ(f.drawn, c.drawn);
        if (!f.drawn) continue;
        ASSERT_EQ(f.areas.size(), 1u);
        EXPECT_LE(f.areas[0].w, 24);  // the old place and the new, a pixel apart, not the screen
        EXPECT_LE(f.areas[0].h, 22);
    }
}
