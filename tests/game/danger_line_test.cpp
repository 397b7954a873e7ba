#include <gtest/gtest.h>

#include "game/line_game_over.h"
#include "game_test_support.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"

namespace hexapop {
namespace {

TEST(DangerLineBlink, FifteenRedAndWhiteCyclesOfSixSecondsInAll) {
    testing::GameWorld g;
    engine::GameObject* o = g.world().CreateObject("LineGameOver");
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    auto* line = o->AddComponent<LineGameOver>();
    g.Frames(1);
    EXPECT_EQ(line->timeCallGameOver, 5);
    line->StartCoroutine(line->DoiMau());
    EXPECT_EQ(line->blinking(), 1);
    g.Seconds(0.15);  // 0.1 s to red, within a 0.2 s wait
    EXPECT_EQ(renderer->color, (engine::Color{1, 0, 0, 1}));
    g.Seconds(0.2);  // 0.1 s back to white, within the next 0.2 s
    EXPECT_EQ(renderer->color, (engine::Color{1, 1, 1, 1}));

    // Frozen with the game's time.
    engine::Time::SetTimeScale(0);
    g.Seconds(10);
    EXPECT_EQ(line->blinking(), 1);
    engine::Time::SetTimeScale(1);
    g.Seconds(5.5);  // 15 cycles of 0.4 s: 6 s in all
    EXPECT_EQ(line->blinking(), 1);
    g.Seconds(0.2);
    EXPECT_EQ(line->blinking(), 0);
    EXPECT_EQ(renderer->color, (engine::Color{1, 1, 1, 1}));
}

TEST(DangerLineBlink, OverlappingRoutinesAndAnEndOfGraceTime) {
    testing::GameWorld g;
    engine::GameObject* o = g.world().CreateObject("LineGameOver");
    o->AddComponent<engine::SpriteRenderer>();
    auto* line = o->AddComponent<LineGameOver>();
    g.Frames(1);
    line->StartCoroutine(line->DoiMau());
    g.Seconds(3);
    line->StartCoroutine(line->DoiMau());
    EXPECT_EQ(line->blinking(), 2);
    g.Seconds(3.1);
    EXPECT_EQ(line->blinking(), 1);  // the line keeps blinking 6 s after the last start
    g.Seconds(3);
    EXPECT_EQ(line->blinking(), 0);

    line->CallGameOver();
    EXPECT_TRUE(line->isGameOver);
}

}  // namespace
}  // namespace hexapop
