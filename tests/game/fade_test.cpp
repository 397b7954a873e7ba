/*
 * Checks how an image's alpha is faded over time and when the caller hears of the end. The first
 * group starts the fade and blink coroutines on a plain image; the second goes through
 * `Transition`, which shows a cover, fades it and calls back. A fade's delay counts game time but
 * the fade itself counts real time, so several tests stop the time scale. The world moves only
 * when a test steps it, so whatever is checked before the next step was done inside the starting
 * call.
 */
#include <gtest/gtest.h>

#include "game/ie_fade_image.h"
#include "game/transition.h"
#include "game_test_support.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"

namespace hexapop {
namespace {

using testing::GameWorld;

// An image under a canvas with an IEFadeImage on the same object.
struct FadeFixture : ::testing::Test {
    GameWorld g;
    engine::UIImage* image = nullptr;
    IEFadeImage* fade = nullptr;

    void SetUp() override {
        engine::Canvas* canvas = engine::CreateCanvas(g.world(), "Canvas");
        image = engine::CreateImage(g.world(), &canvas->gameObject(), "Image", nullptr,
                                    engine::Anchor::Stretch, {0, 0}, {0, 0});
        // The alpha differs from the 0 and 1 that the fades start from, so a fade that began at
        // the current alpha would show.
        image->color = {0.2f, 0.4f, 0.6f, 0.5f};
        fade = image->gameObject().AddComponent<IEFadeImage>();
    }
};

TEST_F(FadeFixture, ZeroDurationEndsAndCallsBackInTheFrameItStarts) {
    int calls = 0;
    // The arguments are the image, start alpha, end alpha, duration, delay and callback.
    fade->StartCoroutine(fade->IEFadeTo(image, 0.0f, 1.0f, 0.0f, 0.0f, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    // Red, green and blue are the image's own.
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    g.Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(FadeFixture, FirstFrameMovesFromTheStartAlphaNotTheCurrentOne) {
    g.Frames(1);  // routines start inside frames, after a frame's time step
    // From alpha 1 the first step gives 1 - 0.0167 / 0.5, about 0.967; from the image's own 0.5 it
    // would give about 0.467.
    fade->StartCoroutine(fade->IEFadeTo(image, 1.0f, 0.0f, 0.5f));
    // One frame of 1/60 s already applied, from alpha 1 (not the image's 0.5).
    EXPECT_NEAR(image->color.a, 1.0f - (1.0f / 60.0f) / 0.5f, 1e-4);
}

// Code that goes on only in the callback does not go on when the image is null.
TEST_F(FadeFixture, MissingImageEndsWithoutTheCallback) {
    int calls = 0;
    fade->StartCoroutine(fade->IEFadeTo(nullptr, 0.0f, 1.0f, 0.0f, 0.0f, [&] { ++calls; }));
    g.Frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(FadeFixture, DelayWaitsInGameTimeAndTheFadeRunsOnRealTime) {
    int calls = 0;
    // A 0.5 s delay, then a 0.2 s fade. The 2 s at time scale 0 would cover both, so no call by
    // then shows that the delay is waiting.
    fade->StartCoroutine(fade->IEFadeTo(image, 0.0f, 1.0f, 0.2f, 0.5f, [&] { ++calls; }));
    engine::Time::SetTimeScale(0);
    g.Seconds(2);  // the delay does not pass while game time stands still
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1);
    g.Seconds(0.5);
    engine::Time::SetTimeScale(0);  // the fade itself runs on real time
    g.Seconds(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(FadeFixture, BlinkRunsItsCountThenHidesTheImage) {
    fade->blink = true;
    // Hidden first, to show that `Blink` itself switches the image on.
    image->gameObject().SetActive(false);
    fade->Blink();
    EXPECT_TRUE(image->gameObject().activeSelf());
    float peak = 0, low = 1;
    for (int f = 0; f < 50; ++f) {  // 0.1 s up, 0.1 s down, 0.1 s pause, three times = 0.9 s
        g.Frames(1);
        ASSERT_TRUE(image->gameObject().activeSelf()) << "frame " << f;
        peak = std::max(peak, image->color.a);
        // The first 11 frames are skipped so that the low comes from a fade back down and not from
        // the opening rise.
        if (f > 10) low = std::min(low, image->color.a);
    }
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_FLOAT_EQ(low, 0.0f);
    // 70 frames in all, about 1.17 s, well past the 0.9 s of blinking.
    g.Frames(20);
    EXPECT_FALSE(image->gameObject().activeSelf());
}

TEST_F(FadeFixture, BlinkSwitchedOffOrZeroTimes) {
    image->gameObject().SetActive(false);
    fade->Blink();  // `blink` clear: not even shown
    EXPECT_FALSE(image->gameObject().activeSelf());

    // Shown again so that the hiding can be seen. With a count of zero the routine goes straight
    // to its end, before any frame. Starting `IEBlink` directly also bypasses the `blink` flag,
    // which is still clear.
    image->gameObject().SetActive(true);
    fade->blinkTimes = 0;
    fade->StartCoroutine(fade->IEBlink());
    EXPECT_FALSE(image->gameObject().activeSelf());
}

// `cover` is the image on the same object as the transition's fade; its active flag and alpha are
// what the tests read.
struct TransitionFixture : ::testing::Test {
    GameWorld g;
    Transition* transition = nullptr;
    engine::UIImage* cover = nullptr;

    void SetUp() override {
        transition = CreateTransition(g.world());
        cover = transition->fade->gameObject().GetComponent<engine::UIImage>();
    }
};

// A second `CreateTransition` hands back the existing one instead of stacking another cover.
TEST_F(TransitionFixture, StartsHiddenPersistentAndOnlyOnce) {
    EXPECT_EQ(Transition::Ins.get(), transition);
    EXPECT_TRUE(transition->gameObject().persistent());
    EXPECT_FALSE(cover->gameObject().activeSelf());
    EXPECT_EQ(CreateTransition(g.world()), transition);
}

TEST_F(TransitionFixture, FadeInCallsBackOnceWhenCoveredEvenAtTimeScaleZero) {
    engine::Time::SetTimeScale(0);
    int calls = 0;
    // No alpha is negative, so -1 means that the callback has not run.
    float alphaAtCall = -1;
    transition->FadeIn([&] {
        ++calls;
        alphaAtCall = cover->color.a;
    });
    EXPECT_TRUE(cover->gameObject().activeSelf());
    // Still fading after 15 frames and done by 21, all at time scale 0.
    g.Seconds(0.25);
    EXPECT_EQ(calls, 0);
    g.Seconds(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alphaAtCall, 1.0f);
    g.Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cover->gameObject().activeSelf());  // the cover stays up
}

// The order matters to callers: when the callback runs, the cover is already off.
TEST_F(TransitionFixture, FadeoutHidesTheCoverBeforeItsCallback) {
    bool hiddenAtCall = false;
    int calls = 0;
    transition->Fadeout([&] {
        ++calls;
        hiddenAtCall = !cover->gameObject().activeSelf();
    });
    // A hidden cover is shown at full opacity and fades away.
    EXPECT_TRUE(cover->gameObject().activeSelf());
    EXPECT_GT(cover->color.a, 0.9f);
    g.Seconds(0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hiddenAtCall);
    g.Frames(3);
    EXPECT_FALSE(cover->gameObject().activeSelf());
}

// The fade must outlive the scene it began in, or a callback waiting for the full cover would be
// lost with the old scene. It has run only 0.05 s when the scene is replaced.
TEST_F(TransitionFixture, FadeStartedBeforeASceneLoadFinishesAfterIt) {
    g.world().RegisterScene("Next", 2, [](engine::World& w) { w.CreateObject("Thing"); });
    int calls = 0;
    transition->FadeIn([&] { ++calls; });
    g.Frames(3);
    g.world().LoadSceneNow("Next");
    g.Seconds(0.4);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(cover->color.a, 1.0f);
}

}  // namespace
}  // namespace hexapop
