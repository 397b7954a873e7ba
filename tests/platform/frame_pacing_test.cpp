// What a still window may sleep through: the world names the next timed thing that is due.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Waiter : Component {
    void Hit() {}
    Routine GameWait(double s) { co_await WaitForSeconds(s); }
    Routine RealWait(double s) { co_await WaitForSecondsRealtime(s); }
    Routine Frame() { co_await NextFrame(); }
};

TEST(FramePacing, SecondsUntilDueNamesTheNextTimedThing) {
    World w;
    w.Step(kFrame);
    EXPECT_EQ(w.SecondsUntilDue(), std::numeric_limits<double>::infinity());

    auto* c = w.CreateObject("o")->AddComponent<Waiter>();
    c->Invoke(&Waiter::Hit, 2.0f, "Hit");
    c->StartCoroutine(c->GameWait(1.5));
    c->StartCoroutine(c->RealWait(3.0));
    EXPECT_NEAR(w.SecondsUntilDue(), 1.5, 1e-6);
    // Game time runs at half speed: its waits take twice as long in real seconds.
    Time::SetTimeScale(0.5f);
    EXPECT_NEAR(w.SecondsUntilDue(), 3.0, 1e-6);
    // Frozen game time: only the real-time wait is ever due.
    Time::SetTimeScale(0);
    EXPECT_NEAR(w.SecondsUntilDue(), 3.0, 1e-6);
    w.Step(kFrame);
    EXPECT_NEAR(w.SecondsUntilDue(), 3.0 - kFrame, 1e-5);
    Time::SetTimeScale(1);

    // A tween or a routine waiting for the next frame needs every frame.
    w.tweens().Move(&c->gameObject(), {1, 0, 0}, 1.0f);
    EXPECT_EQ(w.SecondsUntilDue(), 0);
    for (int i = 0; i < 70; ++i) w.Step(kFrame);
    EXPECT_GT(w.SecondsUntilDue(), 0);
    c->StartCoroutine(c->Frame());
    EXPECT_EQ(w.SecondsUntilDue(), 0);
}

}  // namespace
