/*
 * Drives the game scene's overlay through its panel calls and button presses, then checks the
 * results in visible objects, texts, the time scale, stored preferences and the scene asked for.
 * The fixture builds the overlay by hand and lets half a second pass before a test acts, and its
 * scene loaders only note their name, so an exit is seen without building a scene. Preferences and
 * the time scale are reached through static calls, so the tests set the values they depend on
 * before showing a panel. The clock format and the countdown bar are tested apart, without the
 * fixture.
 */
#include <gtest/gtest.h>

#include "board/board_rules.h"
#include "board/manager_controller.h"
#include "game/clock_text.h"
#include "game/game_board.h"
#include "game/topbar.h"
#include "game/transition.h"
#include "game_test_support.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"

namespace hexapop {
namespace {

using testing::GameWorld;

// The overlay with its panels, buttons and texts, a board that is awake but never started (it
// answers the score calls from the preferences) and the fade cover, as in the game scene.
struct PanelsFixture : ::testing::Test {
    GameWorld g;
    ManagerController* board = nullptr;
    GameBoard* panels = nullptr;
    std::string loaded;

    void SetUp() override {
        engine::World& w = g.world();
        int index = 1;
        for (const char* scene : {"Home", "GameScenes", "Level"})
            w.RegisterScene(scene, index++, [this, scene](engine::World&) { loaded = scene; });
        CreateTransition(w);
        w.BeginBuild();
        board = w.CreateObject("Board")->AddComponent<ManagerController>();
        // Disabling the board inside the build keeps it from starting during the frames the tests
        // run.
        board->SetEnabled(false);
        engine::Canvas* canvas = engine::CreateCanvas(w, "UI");
        engine::GameObject* root = w.CreateObject("GameBoard", &canvas->gameObject());
        panels = root->AddComponent<GameBoard>();
        engine::GameObject* container = w.CreateObject("bgContainer", root);
        panels->bgContainer = container;
        panels->bg = w.CreateObject("bg", container);
        panels->pausePanel = w.CreateObject("pausePanel", container);
        panels->gameoverPanel = w.CreateObject("gameoverPanel", container);
        panels->winPanel = w.CreateObject("winPanel", container);
        panels->gameInforPanel = w.CreateObject("gameInforPanel", container);
        panels->scoreTxt = engine::CreateText(w, container, "scoreTxt", "", 40,
                                              engine::Anchor::Center, {}, {100, 50});
        panels->bestTxt = engine::CreateText(w, container, "bestTxt", "", 40,
                                             engine::Anchor::Center, {}, {100, 50});
        panels->titleImg = engine::CreateImage(w, container, "titleImg", nullptr,
                                               engine::Anchor::Center, {}, {10, 10});
        auto button = [&](const char* name, engine::GameObject* parent) {
            return engine::CreateButton(w, parent, name, nullptr, "", engine::Anchor::Center, {},
                                        {10, 10});
        };
        panels->menuBtn = button("menuBtn", container);
        panels->restartBtn = button("restartBtn", container);
        panels->resumeBtn = button("resumeBtn", container);
        panels->nextLevelBtn = button("nextLevelBtn", container);
        // Parented to the canvas and not to the container, so it stays visible in play while the
        // container and all it holds are hidden.
        panels->pauseBtn = button("pauseBtn", &canvas->gameObject());
        panels->messageTxt = engine::CreateText(w, container, "messageTxt", "", 40,
                                                engine::Anchor::Center, {}, {100, 50});
        panels->levelMapBtn = button("levelMapBtn", container);
        w.EndBuild();
        g.Seconds(0.5);  // the scene's own reveal is over
    }

    // Every object named in these tests exists after SetUp, so this relies on Find passing over
    // inactive ones: null means hidden, not absent.
    bool Shown(const char* name) { return g.world().Find(name) != nullptr; }
    void Click(const engine::Ref<engine::Button>& b) { b->Press(); }
    // The key depends on the board's play type, ball type count and level at the time of the call,
    // so those must not change between writing a best score and reading it back.
    std::string BestKey() {
        return rules::BestScoreKey(board->PlayType, board->NumTypeBall, board->Level());
    }
};

// The level-complete panel shows the stars the clear earned, the rest as empty stars; the other
// panels show none.
TEST_F(PanelsFixture, LevelCompleteShowsTheStarsWon) {
    engine::World& w = g.world();
    // Two separate sprites, because the count below tells a lit star from an empty one only by
    // which sprite it holds.
    panels->starOn = std::make_shared<engine::Sprite>();
    panels->starOff = std::make_shared<engine::Sprite>();
    for (const char* name : {"Star1", "Star2", "Star3"})
        panels->starImgs.push_back(engine::CreateImage(w, panels->bgContainer.get(), name, nullptr,
                                                       engine::Anchor::Center, {}, {10, 10}));
    // The same panel is shown again with one more star each time, so every call has to set all the
    // images afresh. With 2 won, all three are active and exactly two hold starOn.
    for (int won = 0; won <= 3; ++won) {
        board->StarsWon = won;
        panels->ShowLevelComplete();
        int on = 0;
        for (auto& star : panels->starImgs) {
            EXPECT_TRUE(star->gameObject().activeSelf());
            on += star->sprite == panels->starOn ? 1 : 0;
        }
        EXPECT_EQ(on, won);
    }
    // Comes right after a clear with three lit stars, so the pause panel has to hide what the
    // previous panel left active.
    panels->ShowGamePause();
    for (auto& star : panels->starImgs) EXPECT_FALSE(star->gameObject().activeSelf());
}

TEST_F(PanelsFixture, PlayShowsOnlyThePauseButton) {
    EXPECT_FALSE(panels->bgContainer->activeSelf());
    EXPECT_FALSE(panels->bg->activeSelf());
    EXPECT_TRUE(Shown("pauseBtn"));
    EXPECT_FALSE(Shown("menuBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PanelsFixture, PauseFreezesTimeAndStoresAHigherScoreAsBest) {
    // The stored best of 40 is below the score of 55, so pausing writes 55 under the best key and
    // both texts read 55.
    engine::PlayerPrefs::SetInt(BestKey(), 40);
    engine::PlayerPrefs::SetInt("Score", 55);
    Click(panels->pauseBtn);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    for (const char* name : {"bgContainer", "bg", "pausePanel", "gameInforPanel", "menuBtn",
                             "restartBtn", "resumeBtn"})
        EXPECT_TRUE(Shown(name)) << name;
    for (const char* name : {"gameoverPanel", "winPanel", "nextLevelBtn"})
        EXPECT_FALSE(Shown(name)) << name;
    EXPECT_EQ(panels->scoreTxt->text, "55");
    EXPECT_EQ(panels->bestTxt->text, "55");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BestKey()), 55);

    // Resume: with no network the interstitial calls back at once.
    Click(panels->resumeBtn);
    // No frame runs between the press and these checks, so the whole resume has to happen inside
    // the press.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panels->bgContainer->activeSelf());
    EXPECT_FALSE(panels->bg->activeSelf());
}

TEST_F(PanelsFixture, AnEqualScoreStoresNothingAndShowsTheStoredBest) {
    engine::PlayerPrefs::SetInt(BestKey(), 70);
    engine::PlayerPrefs::SetInt("Score", 70);
    // Flushing clears the dirty mark left by the two writes above; a dirty store after the panel
    // is shown would then mean that the panel wrote something.
    engine::PlayerPrefs::Store().Flush();
    panels->ShowLevelComplete();
    EXPECT_EQ(panels->bestTxt->text, "70");
    EXPECT_FALSE(engine::PlayerPrefs::Store().dirty());
    EXPECT_TRUE(Shown("nextLevelBtn"));
    EXPECT_FALSE(Shown("resumeBtn"));
}

TEST_F(PanelsFixture, GameOverPanelFollowsAfterOnePointOneGameSecondsAndAPauseDelaysIt) {
    // The delay counts game time only. 0.6 s pass before the pause and the 3 s behind it add
    // nothing; 0.45 s more make 1.05 s, still short of 1.1, and the last 0.1 s reaches 1.15.
    panels->ShowGameOver();
    g.Seconds(0.6);
    panels->ShowGamePause();
    g.Seconds(3);  // time stands still behind the pause panel
    EXPECT_TRUE(Shown("pausePanel"));
    EXPECT_FALSE(Shown("gameoverPanel"));
    Click(panels->resumeBtn);
    g.Seconds(0.45);
    EXPECT_FALSE(Shown("gameoverPanel"));
    g.Seconds(0.1);
    EXPECT_TRUE(Shown("gameoverPanel"));
    EXPECT_TRUE(Shown("menuBtn"));
    EXPECT_TRUE(Shown("restartBtn"));
    EXPECT_FALSE(Shown("resumeBtn"));
    // The game-over panel stops time as the pause panel does, though resuming had set the scale
    // back to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(PanelsFixture, ExitsFadeThenLoad) {
    // Pausing first makes the exit start from time scale 0, so the fade has to finish although the
    // game is frozen, and the scale must be 1 again once the scene is loaded.
    panels->ShowGamePause();
    Click(panels->menuBtn);
    g.Frames(5);
    EXPECT_TRUE(loaded.empty());  // still fading in
    g.Seconds(0.4);
    EXPECT_EQ(loaded, "Home");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PanelsFixture, AnUnreadableLevelSaysSoAndLeadsBackToTheMap) {
    panels->ShowLevelLoadFailed(7);
    EXPECT_EQ(panels->messageTxt->text, "Level 7 could not be loaded");
    EXPECT_TRUE(Shown("messageTxt"));
    EXPECT_TRUE(Shown("levelMapBtn"));
    EXPECT_FALSE(Shown("pauseBtn"));
    EXPECT_FALSE(Shown("menuBtn"));
    Click(panels->levelMapBtn);
    // One frame is enough here, while the menu exit above is still waiting after five.
    g.Frames(1);
    EXPECT_EQ(loaded, "Level");
}

// The level in from is stored before the button is pressed; the other fields are what must be
// stored and loaded afterwards.
struct NextLevelCase {
    int from;
    int level;
    int colours;  // 0: not written
    const char* scene;
};

// Each case gets its own fixture, so SetUp runs again and loaded starts empty.
struct NextLevel : PanelsFixture, ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevel, StoresTheLevelAndItsColoursOrReturnsHome) {
    const NextLevelCase& c = GetParam();
    engine::PlayerPrefs::SetInt("Level", c.from);
    panels->ShowLevelComplete();
    Click(panels->nextLevelBtn);
    g.Seconds(0.5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), c.level);
    // The default of 0 lets a missing key match a case that expects no colour count.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumTypeBall", 0), c.colours);
    EXPECT_EQ(loaded, c.scene);
    if (c.colours == 0) {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

// Leaving level 44 still raises the stored level to 45, but leads to Home and writes no colour
// count. The other cases store the count for the level being entered, for example 5 for level 15.
INSTANTIATE_TEST_SUITE_P(Levels, NextLevel,
                         ::testing::Values(NextLevelCase{14, 15, 5, "GameScenes"},
                                           NextLevelCase{29, 30, 7, "GameScenes"},
                                           NextLevelCase{1, 2, 3, "GameScenes"},
                                           NextLevelCase{44, 45, 0, "Home"}));

TEST(ClockText, MinutesAndSecondsOfASignedDuration) {
    // Both fields carry the sign, with two digits after it: -61 s is -1 min and -1 s, so
    // "-01:-01". Hours are dropped: 3661 s is 61 min and 1 s, and 61 wraps to "01:01".
    for (auto [seconds, text] : {std::pair{0, "00:00"},
                                 {179, "02:59"},
                                 {59, "00:59"},
                                 {-1, "00:-01"},
                                 {-2, "00:-02"},
                                 {3600, "00:00"},
                                 {3661, "01:01"},
                                 {-61, "-01:-01"}})
        EXPECT_EQ(ClockText(seconds), text) << seconds;
}

TEST(Topbar, TimeRushCountsDownOnGameTimeOnly) {
    GameWorld g;
    engine::PlayerPrefs::SetInt("TypePlay", 2);
    engine::World& w = g.world();
    w.BeginBuild();
    engine::Canvas* canvas = engine::CreateCanvas(w, "UI");
    auto* bar = w.CreateObject("Topbar", &canvas->gameObject())->AddComponent<Topbar>();
    bar->Time = engine::CreateText(w, &canvas->gameObject(), "Time", "--", 40,
                                   engine::Anchor::Center, {}, {10, 10});
    w.EndBuild();
    g.Seconds(0.9);
    // The text changes only on a full second, so after 0.9 s it still holds its placeholder.
    EXPECT_EQ(bar->Time->text, "--");
    g.Seconds(0.2);
    // 1.1 s have passed and one tick has been taken from 180.
    EXPECT_EQ(bar->_time, 179);
    EXPECT_EQ(bar->Time->text, "02:59");
    engine::Time::SetTimeScale(0);
    g.Seconds(5);
    EXPECT_EQ(bar->_time, 179);
    engine::Time::SetTimeScale(1);
    // Together with the 1.1 s before the freeze this makes 180.1 s, enough for all 180 ticks; the
    // spare 0.1 s keeps rounding in the summed frames from losing the last one.
    g.Seconds(179);
    EXPECT_EQ(bar->_time, 0);
    EXPECT_EQ(bar->Time->text, "00:00");
    // It stops there: no "00:-01" under the game-over panel.
    g.Seconds(3);
    EXPECT_EQ(bar->_time, 0);
    EXPECT_EQ(bar->Time->text, "00:00");
}

}  // namespace
}  // namespace hexapop
