/*
 * Checks how a screen size becomes a layout scale or a camera size. The width and height give a
 * percent, the percent picks an aspect bracket, and the scaler components apply the vector stored
 * for that bracket; the camera rules work out orthographic sizes and a field of view from the same
 * screen. The screen size is global state, so the tests that build a world set it first through a
 * guard that puts it back at scope end. The expected numbers are worked by hand from the formulas.
 */
#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/fitting/aspect_bracket.h"
#include "shell/fitting/camera_scaler.h"
#include "shell/fitting/camera_size.h"
#include "shell/fitting/screen_camera_scaler.h"
#include "shell/fitting/screen_scaler.h"

namespace hexapop {
namespace {

// The size put back is the fixed 1080x1920, not the one found, so guards do not nest. Declare it
// before the world: components read the screen while they are created and stepped.
struct ScreenGuard {
    ScreenGuard(int w, int h) { engine::Screen::SetSize(w, h); }
    ~ScreenGuard() { engine::Screen::SetSize(1080, 1920); }
};

TEST(AspectBracket, TypicalScreensAndBoundsPickTheirRowAndLine) {
    struct Case {
        int w, h, percent;
        std::optional<AspectBracket> bracket;
        const char* line;
    };
    // The percent is the shorter side over the longer, cut and not rounded: 1080x2520 is 0.4286
    // and gives 42, 1200x1920 is 0.625 and gives 62. A row spans a range, as 46 and 50 show, while
    // 80 and 100 lie beyond the rows and have no bracket.
    const Case cases[] = {
        {1080, 1920, 56, AspectBracket::Screen9x16,
         "Scaler[9:16=0.56] | Ratio[0.56] | Screensize[1080, 1920]"},
        {1536, 2048, 75, AspectBracket::Screen3x4,
         "Scaler[3:4=0.75] | Ratio[0.75] | Screensize[1536, 2048]"},
        {1080, 2160, 50, AspectBracket::Screen9x18,
         "Scaler[9:18=0.5] | Ratio[0.5] | Screensize[1080, 2160]"},
        {1080, 2340, 46, AspectBracket::Screen9x18, nullptr},
        {1080, 2520, 42, AspectBracket::Screen9x21,
         "Scaler[9:21=0.42] | Ratio[0.42] | Screensize[1080, 2520]"},
        {1200, 1920, 62, AspectBracket::Screen3x4, nullptr},
        // Bounds belong to their own row; landscape is bracketed like portrait.
        {420, 1000, 42, AspectBracket::Screen9x21, nullptr},
        {560, 1000, 56, AspectBracket::Screen9x16, nullptr},
        {1920, 1080, 56, AspectBracket::Screen9x16,
         "Scaler[9:16=0.56] | Ratio[0.56] | Screensize[1920, 1080]"},
        {1080, 1350, 80, std::nullopt, nullptr},
        {1000, 1000, 100, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Vec2 size{float(c.w), float(c.h)};
        EXPECT_EQ(AspectPercent(size), c.percent);
        EXPECT_EQ(BracketFor(c.percent), c.bracket);
        // A null line means the text is not checked. The cases that give a line also give a
        // bracket, which the dereference below relies on.
        if (c.line) {
            EXPECT_EQ(BracketLogLine(*c.bracket, c.percent, size), c.line);
        }
    }
}

// A scaler on a small scene: the bracket's vector on the object and one log line, or nothing.
TEST(ScreenScaler, AppliesTheBracketVectorAndLogsOnlyInABracket) {
    engine::Log::SetEchoToStderr(false);
    for (auto [w, h, scale, logged] :
         {std::tuple{1080, 2520, 0.8f, true}, std::tuple{1080, 1350, 1.0f, false}}) {
        ScreenGuard screen(w, h);
        engine::Log::Clear();
        engine::World world;
        auto* s = world.CreateObject("Layout")->AddComponent<ScreenScaler>();
        s->log = true;
        s->scaler9x21 = {0.8f, 0.8f, 1};
        // A decoy: if the wrong row were picked, the scale would be 2.
        s->scaler3x4 = {2, 2, 2};
        // Two frames, so that a scaler logging per frame instead of once would be caught by the
        // counts.
        world.Step(1.0f / 60);
        world.Step(1.0f / 60);
        EXPECT_FLOAT_EQ(s->transform().localScale.x, scale);
        EXPECT_EQ(engine::Log::Count("Scaler[9:21=0.42] | Ratio[0.42] | Screensize[1080, 2520]"),
                  logged ? 1u : 0u);
        EXPECT_EQ(engine::Log::Recent().size(), logged ? 1u : 0u);
    }
}

TEST(CameraScaler, ReferenceSizesFollowTheFormulas) {
    ScreenGuard screen(1080, 1920);
    engine::World world;
    engine::GameObject* cam = world.CreateObject("Cam");
    auto* cs = cam->AddComponent<CameraScaler>();
    EXPECT_NEAR(cs->ReferenceOrthoSize(), 6.4f, 1e-4f);
    // Matching height ignores the width: Ry / 2 / P.
    cs->MatchWidthOrHeight = 1;
    EXPECT_NEAR(cs->ReferenceOrthoSize(), 6.4f, 1e-4f);
    // The same component answers for the new size without a frame being stepped, so the size is
    // worked out at the call.
    engine::Screen::SetSize(1536, 2048);
    EXPECT_NEAR(cs->ReferenceOrthoSize(), 6.4f, 1e-4f);
    // Matching width holds the half-width at 3.6 units: 3.6 / 0.5625 = 6.4 on 9:16 but 3.6 / 0.75
    // = 4.8 here. On 9:16 both modes agree, so only this screen tells them apart.
    cs->MatchWidthOrHeight = 0;
    EXPECT_NEAR(cs->ReferenceOrthoSize(), 4.8f, 1e-4f);
    // Perspective: Reference / PixelPerUnit are half-angles, width matched.
    EXPECT_NEAR(cs->ReferenceFieldOfView(),
                2 * std::atan(std::tan(7.2 * 3.14159265 / 180) * 2048 / 1536) * 180 / 3.14159265,
                1e-3);
}

TEST(ScreenCameraScaler, BracketFactorMultipliesTheCameraSize) {
    ScreenGuard screen(1536, 2048);
    engine::World world;
    engine::GameObject* cam = world.CreateObject("Cam");
    // Adding this one component also brings the Camera and CameraScaler read below.
    auto* brackets = cam->AddComponent<ScreenCameraScaler>();
    brackets->scaler3x4 = {1, 1.25f, 1};
    world.Step(1.0f / 60);
    EXPECT_NEAR(cam->GetComponent<engine::Camera>()->orthographicSize, 4.8f * 1.25f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->GetComponent<CameraScaler>()->ScreenScaleFactor, 1.25f);
}

TEST(CameraSize, FixedRuleAtAndAroundNineBySixteen) {
    // 9:16 itself belongs to the narrow side, and one pixel more of width drops to 4.0. Below it
    // the width of view is kept: 4.5 * 0.5625 / 0.5 = 5.0625.
    EXPECT_FLOAT_EQ(FixedRuleOrthoSize(1080.0f / 1920.0f), 4.5f);
    EXPECT_FLOAT_EQ(FixedRuleOrthoSize(1081.0f / 1920.0f), 4.0f);
    EXPECT_FLOAT_EQ(FixedRuleOrthoSize(0.5f), 5.0625f);
    // Both components act when created, whichever namespace they come from.
    ScreenGuard screen(1080, 2160);
    engine::World world;
    engine::GameObject* a = world.CreateObject("A");
    // The camera comes first because the size is set on it as CameraSize is added; no frame is
    // stepped here.
    a->AddComponent<engine::Camera>();
    a->AddComponent<CameraSize>();
    engine::GameObject* b = world.CreateObject("B");
    b->AddComponent<engine::Camera>();
    b->AddComponent<::CameraSize>();
    EXPECT_FLOAT_EQ(a->GetComponent<engine::Camera>()->orthographicSize, 5.0625f);
    EXPECT_FLOAT_EQ(b->GetComponent<engine::Camera>()->orthographicSize, 5.0625f);
}

}  // namespace
}  // namespace hexapop
