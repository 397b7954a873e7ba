/*
 * Steps timed components frame by frame and checks what they leave behind: the board's multipliers
 * while badges are shown, a pooled effect's return, a spin angle and the background picture. In
 * the badge tests, switching a badge object on or off is what changes the board's `Bonus` fields,
 * with no call to the board itself. Waits are whole frames of 1/60 s, so a time limit is checked a
 * few frames before it and a few frames after.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/manager_controller.h"
#include "game/background_script.h"
#include "game/debug_keys.h"
#include "game/delete_bonus.h"
#include "game/effect_destroy.h"
#include "game/effect_time_rush.h"
#include "game_test_support.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/pool.h"
#include "platform/render/sprite.h"

namespace hexapop {
namespace {

using testing::GameWorld;

// The board's multipliers on a real `ManagerController` that is awake but never started (no
// field is built), and the three badges, hidden, as the board scene leaves them.
struct BadgeFixture : ::testing::Test {
    GameWorld g;
    ManagerController* board = nullptr;
    engine::GameObject* badges[3] = {};

    void SetUp() override {
        engine::World& w = g.world();
        w.BeginBuild();
        board = w.CreateObject("Board")->AddComponent<ManagerController>();
        // Disabled while the build is still open, so the frame run below cannot start it.
        board->SetEnabled(false);
        const char* names[3] = {"x2", "x3", "x4"};
        for (int i = 0; i < 3; ++i) {
            badges[i] = w.CreateObject(names[i]);
            // The index doubles as the `bonus` value, so the order of `names` must match the
            // enum's.
            badges[i]->AddComponent<DeleteBonus>()->bonusname = static_cast<bonus>(i);
            badges[i]->SetActive(false);
        }
        w.EndBuild();
        g.Frames(1);
    }

    // A hidden badge counts as factor 1 and a shown one as 2, so all three together give 8.
    int Product() const { return board->Bonus2 * board->Bonus3 * board->Bonus4; }
};

// The x4 badge also sets its factor to 2, not 4. The new values are expected straight after
// `SetActive`, with no frame in between.
TEST_F(BadgeFixture, OneBadgeDoublesTwoQuadruple) {
    ASSERT_EQ(ManagerController::Instance.get(), board);
    EXPECT_EQ(Product(), 1);
    badges[0]->SetActive(true);
    EXPECT_EQ(board->Bonus2, 2);
    EXPECT_EQ(Product(), 2);
    badges[2]->SetActive(true);
    EXPECT_EQ(board->Bonus4, 2);
    EXPECT_EQ(Product(), 4);
    badges[1]->SetActive(true);
    EXPECT_EQ(Product(), 8);
}

TEST_F(BadgeFixture, ThirtySecondsFromTheFirstSwitchOnAndEachBadgeOnItsOwn) {
    badges[0]->SetActive(true);
    g.Seconds(10);
    badges[0]->SetActive(true);  // already shown: the 30 s keep running from the first time
    badges[1]->SetActive(true);
    // 600 + 1194 frames make 1794 of the 1800 that 30 s take; the 12 frames that follow pass the
    // limit.
    g.Seconds(19.9);
    EXPECT_TRUE(badges[0]->activeSelf());
    EXPECT_EQ(board->Bonus2, 2);
    g.Seconds(0.2);
    EXPECT_FALSE(badges[0]->activeSelf());
    EXPECT_EQ(board->Bonus2, 1);
    EXPECT_TRUE(badges[1]->activeSelf());
    EXPECT_EQ(board->Bonus3, 2);
    g.Seconds(10);
    EXPECT_FALSE(badges[1]->activeSelf());
    EXPECT_EQ(Product(), 1);

    badges[0]->SetActive(true);  // a fresh 30 s once hidden
    g.Seconds(29.9);
    EXPECT_EQ(board->Bonus2, 2);
    g.Seconds(0.2);
    EXPECT_EQ(board->Bonus2, 1);
}

// The badge sees 20 + 9.9 s of game time. Had the 15 s pause counted, it would have gone at 35 s,
// before the first check.
TEST_F(BadgeFixture, PausedTimeDelaysTheBadge) {
    badges[0]->SetActive(true);
    g.Seconds(20);
    engine::Time::SetTimeScale(0);
    g.Seconds(15);
    engine::Time::SetTimeScale(1);
    g.Seconds(9.9);
    EXPECT_EQ(board->Bonus2, 2);
    g.Seconds(0.2);
    EXPECT_EQ(board->Bonus2, 1);
}

TEST(EffectDestroy, BackInThePoolAfterOnePointFourSecondsOfGameTime) {
    GameWorld g;
    engine::Prefab effect{"Effect", [](engine::World& w) {
                              engine::GameObject* o = w.CreateObject("Effect");
                              o->AddComponent<EffectDestroy>();
                              return o;
                          }};
    engine::ObjectPool& pool = g.world().pool();
    engine::GameObject* first = pool.Spawn(effect, {1, 2, 0});
    // 81 frames, then 6 more: 1.4 s is 84 frames, so the two checks lie either side of it.
    g.Seconds(1.35);
    EXPECT_TRUE(pool.IsSpawned(first));
    g.Seconds(0.1);
    EXPECT_FALSE(pool.IsSpawned(first));
    EXPECT_FALSE(first->activeSelf());
    // The object waits inactive in the pool rather than being destroyed, which is why `first` can
    // still be read.
    EXPECT_EQ(pool.CountAvailable(effect), 1);

    // Reused, and a pause only delays it.
    engine::GameObject* again = pool.Spawn(effect, {0, 0, 0});
    EXPECT_EQ(again, first);
    // The timer must begin anew on a second spawn: 1.0 s before the pause and 0.45 s after it add
    // up to 1.45 s.
    g.Seconds(1.0);
    engine::Time::SetTimeScale(0);
    g.Seconds(3);
    EXPECT_TRUE(pool.IsSpawned(again));
    engine::Time::SetTimeScale(1);
    g.Seconds(0.45);
    EXPECT_FALSE(pool.IsSpawned(again));
}

TEST(EffectTimeRush, SpinsFiftyDegreesPerGameSecond) {
    GameWorld g;
    engine::GameObject* o = g.world().CreateObject("Spin");
    o->AddComponent<effectTimeRush>();
    g.Seconds(2);
    // One frame turns 50/60, about 0.83 degrees, so the tolerance allows for one frame more or
    // less.
    EXPECT_NEAR(o->transform().localEulerAngles.z, 100.0f, 1.0f);
    engine::Time::SetTimeScale(0);
    g.Seconds(1);
    EXPECT_NEAR(o->transform().localEulerAngles.z, 100.0f, 1.0f);
}

// C is a developer key: it picks again only when the debug keys are on.
TEST(BackgroundScript, PicksAPictureAtStartAndAgainOnCWithTheDebugKeys) {
    GameWorld g;
    std::vector<engine::SpriteRef> pictures;
    // The sprites are empty and told apart by address alone.
    for (int i = 0; i < 4; ++i) pictures.push_back(std::make_shared<engine::Sprite>());
    auto* renderer = g.world().CreateObject("Background")->AddComponent<engine::SpriteRenderer>();
    renderer->gameObject().AddComponent<BackgroundScript>()->Backgrounds = pictures;
    g.Frames(1);
    ASSERT_NE(renderer->sprite, nullptr);
    // Returns how many different pictures were seen, counting the one shown before the first
    // press. The key is released for a frame each time, so that every round is a new press.
    auto pressC = [&](int times) {
        std::set<const engine::Sprite*> seen{renderer->sprite.get()};
        for (int i = 0; i < times; ++i) {
            engine::Input::FeedKeyDown("c");
            g.Frames(1);
            engine::Input::FeedKeyUp("c");
            g.Frames(1);
            seen.insert(renderer->sprite.get());
        }
        return seen.size();
    };
    SetDebugKeysEnabled(false);
    EXPECT_EQ(pressC(40), 1u);
    SetDebugKeysEnabled(true);
    EXPECT_EQ(pressC(40), pictures.size());
    // `GameWorld` does not reset this switch, so it is turned off here to keep it from reaching
    // later tests.
    SetDebugKeysEnabled(false);
}

}  // namespace
}  // namespace hexapop
