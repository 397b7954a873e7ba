// The animation-state player: clip evaluation, the ready-made states, unscaled time at time
// scale 0, restarts and position offsets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/clips.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps in fixed sixtieths of a second, so a clip's progress follows from the frame count alone.
void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

struct AnimFixture : ::testing::Test {
    World w;
    GameObject* panel = nullptr;
    Animator* anim = nullptr;
    std::vector<std::string> finished;
    void SetUp() override {
        // The time scale is static and some tests set it to 0, so it is reset here and again in
        // TearDown.
        Time::SetTimeScale(1);
        GameObject* canvas = w.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = w.CreateObject("Panel", canvas);
        panel->AddComponent<RectTransform>();
        anim = panel->AddComponent<Animator>();
        anim->AddState(ShowClip(0.3f));
        anim->AddState(HideClip(0.2f));
        anim->AddState(PressClip(0.15f));
        anim->onStateFinished = [this](const std::string& s) { finished.push_back(s); };
        w.Step(kFrame);
    }
    void TearDown() override { Time::SetTimeScale(1); }
    // SetUp adds no CanvasGroup itself, and a panel without one counts as fully opaque.
    float alpha() const {
        auto* g = panel->GetComponent<CanvasGroup>();
        return g ? g->alpha : 1.0f;
    }
};

}  // namespace

TEST(AnimTrack, EvaluatesKeysWithTheirEasesAndHoldsTheEnds) {
    // Each key's ease shapes the stretch that ends at it. At 2.0 s the track is halfway from 4 to
    // 0 under InQuad, so 0.5 * 0.5 = 0.25 of the way: 4 - 4 * 0.25 = 3. Before the first key it
    // holds 2, after the last 0.
    AnimTrack t{AnimProperty::Scale,
                {{0.5f, 2, Ease::Linear}, {1.5f, 4, Ease::Linear}, {2.5f, 0, Ease::InQuad}}};
    struct Case {
        float time, value;
    } cases[] = {{0, 2}, {0.5f, 2}, {1.0f, 3}, {1.5f, 4}, {2.0f, 3}, {2.5f, 0}, {9, 0}};
    for (const Case& c : cases) EXPECT_NEAR(t.Evaluate(c.time), c.value, 1e-5f) << c.time;
}

TEST_F(AnimFixture, ShowFinishesOnUnscaledTimeWhileTheGameIsFrozen) {
    Time::SetTimeScale(0);
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    anim->Play("Show");
    // The first frame is applied at once: nothing visible before the pop-in starts.
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 0);
    EXPECT_FLOAT_EQ(alpha(), 0);
    Frames(w, 9);  // 0.15 s
    EXPECT_TRUE(anim->IsPlaying("Show"));
    EXPECT_GT(panel->transform().localScale.x, 0.5f);
    // 19 frames in all, about 0.317 s, which is past the clip's 0.3 s.
    Frames(w, 10);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1);
    EXPECT_FLOAT_EQ(panel->transform().localScale.y, 1);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(finished, std::vector<std::string>{"Show"});
    Frames(w, 30);
    EXPECT_EQ(finished.size(), 1u);  // reported once
}

TEST_F(AnimFixture, GameTimeStateWaitsWhileTheTimeScaleIsZero) {
    // The update mode is left at its default, which follows game time, so a full second of frames
    // moves nothing.
    Time::SetTimeScale(0);
    anim->Play("Hide");
    Frames(w, 60);
    EXPECT_TRUE(anim->IsPlaying("Hide"));
    EXPECT_FLOAT_EQ(alpha(), 1);
    Time::SetTimeScale(1);
    // About 0.217 s; 12 frames would be exactly the clip's 0.2 s and leave the end to rounding.
    Frames(w, 13);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_NEAR(panel->transform().localScale.x, 0.8f, 1e-5f);
}

TEST_F(AnimFixture, PlayRestartsAStateAndUnknownStatesChangeNothing) {
    anim->Play("Press");
    Frames(w, 4);
    float mid = panel->transform().localScale.x;
    EXPECT_LT(mid, 1.0f);
    // Playing the current state again starts it from 0 and applies that first frame at once. The
    // same four frames must then lead to the same scale as before.
    anim->Play("Press");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1);
    Frames(w, 4);
    EXPECT_NEAR(panel->transform().localScale.x, mid, 1e-5f);

    anim->Play("Nope");
    EXPECT_EQ(anim->currentState(), "Press");
    // With the four frames since the restart this makes 0.4 s, well past the clip's 0.15 s.
    Frames(w, 20);
    EXPECT_EQ(finished, std::vector<std::string>{"Press"});  // the first run was cut short
}

TEST_F(AnimFixture, PositionTracksMoveFromTheRestPositionOnEveryPlay) {
    auto* rt = panel->GetComponent<RectTransform>();
    rt->anchoredPosition = {100, 50};
    AnimationClip slide{"Slide", 0.1f, false, {}};
    // The values are offsets from the rest position: at the start 100 - 300 = -200, at the end 100
    // + 0 = 100. No track touches y, so it stays at 50.
    slide.Add(AnimProperty::PositionX, -300, 0, Ease::OutQuad);
    anim->AddState(slide);
    anim->Play("Slide");
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -200);
    // About 0.167 s, past the clip's 0.1 s.
    Frames(w, 10);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 100);
    anim->Play("Slide");  // again from the same rest position, not from where it ended
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -200);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 50);
}
