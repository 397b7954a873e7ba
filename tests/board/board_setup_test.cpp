// Building the board: screen columns, the generated field, level files and their failures.
#include <gtest/gtest.h>

#include "board/level_progress.h"
#include "board/star_list.h"
#include "board_test_support.h"
#include "platform/core/log.h"

namespace hexapop {
namespace {

using test::BoardScene;
using test::BoardSetup;

// Arcade ignores the stored 7 colours and level 12: it plays with 3 colours and writes level 0
// back. The field is 4 rows of 11, hence 44 balls.
TEST(BoardSetup, ArcadeStartsWithTheGeneratedFortyFourBallField) {
    BoardScene s({.typePlay = 1, .numTypeBall = 7, .level = 12});
    ManagerController& b = *s.board;
    EXPECT_EQ(ManagerController::NumColl, 11);
    EXPECT_EQ(b.PlayType, PlayTypes::Free);
    EXPECT_EQ(b.NumTypeBall, 3);
    EXPECT_EQ(b.StartRow, 1);
    // The default of -5 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -5), 0);
    EXPECT_EQ(s.BallCount(), 44);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 11; ++c) {
            // An empty cell has id -1. The assert ends the test there, before the ball is
            // dereferenced below.
            ASSERT_GE(s.Id(r, c), 0);
            EXPECT_LT(s.Id(r, c), 3);
            EXPECT_EQ(b.Balls(r, c)->IsOddRow, r % 2 == 1);
        }
    // In these columns the last row repeats the colour of the ball in the row before it; the other
    // columns are left unchecked.
    for (int c : {1, 2, 3, 5, 7, 9}) EXPECT_EQ(s.Id(3, c), s.Id(2, c)) << c;
    EXPECT_FALSE(b.Top->GetComponent<engine::BoxCollider2D>()->enabled());
    // Row 0 hides one row above the top edge.
    EXPECT_NEAR(b.Balls(0, 0)->transform().position().y,
                b.Top->transform().position().y + b.BallHeight, 0.02f);
    EXPECT_NEAR(b.Balls(0, 0)->transform().position().x, -5.3f * b.BallWidth, 1e-4f);
    EXPECT_FLOAT_EQ(b.SpeedFallingDown.y, -0.1f);
    ASSERT_TRUE(b._firstBall && b._secondBall);
    EXPECT_LT(b._firstBall->Id, 3);
    EXPECT_EQ(s.host.score, "0");
    EXPECT_EQ(s.host.best, "0");
    EXPECT_TRUE(b.canShoot);
    EXPECT_FALSE(b.IsMoving);
}

// 1080 by 1920 is exactly 9:16 and gives 11 columns; 1080 by 1800 is 0.6 and gives 13. The wide
// layout also raises the dinosaur by one unit and fills 4 rows of 13, 52 balls.
TEST(BoardSetup, ColumnsFollowTheScreenAspect) {
    {
        BoardScene narrow({.width = 1080, .height = 1920});
        // NumColl is static and shared by all boards, so it describes the scene built last and has
        // to be read before the wide one is made.
        EXPECT_EQ(ManagerController::NumColl, 11);
        EXPECT_NEAR(narrow.board->dinosaur->transform().position().y, BoardLayout::kDinosaurY,
                    1e-5f);
    }
    BoardScene wide({.width = 1080, .height = 1800});
    EXPECT_EQ(ManagerController::NumColl, 13);
    EXPECT_EQ(wide.board->NumCollInit, 13);
    EXPECT_NEAR(wide.board->dinosaur->transform().position().y, BoardLayout::kDinosaurY + 1, 1e-5f);
    EXPECT_EQ(wide.BallCount(), 52);
}

// In the level rows 0 is an empty cell and any other digit is the colour id plus one. The rows
// hold 5, 2, 1 and 0 balls, 8 in total.
TEST(BoardSetup, AdventureReadsTheLevelFileUnderTheTopEdge) {
    BoardScene s({.typePlay = 3,
                  .numTypeBall = 5,
                  .level = 7,
                  .levelRows = {"123450000", "012000000", "000000008", "000000000"}});
    ManagerController& b = *s.board;
    EXPECT_EQ(b.PlayType, PlayTypes::Map);
    EXPECT_EQ(b.NumTypeBall, 5);
    EXPECT_EQ(b.StartRow, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), 7);
    EXPECT_TRUE(b.Top->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(s.BallCount(), 8);
    EXPECT_EQ(s.Id(0, 0), 0);
    EXPECT_EQ(s.Id(0, 4), 4);
    EXPECT_EQ(s.Id(1, 1), 0);
    EXPECT_EQ(s.Id(2, 8), 7);  // a value of 8 is colour id 7
    EXPECT_EQ(s.Id(0, 5), -1);
    const float topEdge = b.Top->transform().position().y - 0.3f / 2;  // the test art's top edge
    // Row 0 is centred on the top edge here, whereas Arcade hides it a full ball height above.
    EXPECT_NEAR(b.Balls(0, 0)->transform().position().y, topEdge, 0.01f);
    EXPECT_TRUE(b.Balls(1, 1)->IsOddRow);
    EXPECT_FLOAT_EQ(b.SpeedFallingDown.y, -0.1f);
}

// Time Rush keeps the stored colour count, unlike Arcade, but resets the stored level to 0 just as
// Arcade does.
TEST(BoardSetup, TimeRushUsesTheStoredColoursAndTheFasterDescent) {
    BoardScene s({.typePlay = 2, .numTypeBall = 5, .level = 9});
    EXPECT_EQ(s.board->PlayType, PlayTypes::Time);
    EXPECT_EQ(s.board->NumTypeBall, 5);
    EXPECT_EQ(s.board->lsNumBall, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(s.board->SpeedFallingDown.y, -0.15f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", -5), 0);
}

TEST(BoardSetup, AMissingOrMalformedLevelStopsPlayWithAMessage) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
    };
    // The three ways to fail: no level text at all, text that does not parse, and valid JSON whose
    // layer lacks its data.
    const Case cases[] = {{"missing", std::nullopt},
                          {"not JSON", std::string("{layers")},
                          {"no data", std::string(R"({"layers":[{"width":9}]})")}};
    for (const Case& k : cases) {
        BoardSetup setup{.typePlay = 3, .numTypeBall = 3, .level = 4};
        setup.levelText = k.text;
        BoardScene s(setup);
        // The host hears of the failure exactly once, with the number of the level that failed.
        EXPECT_EQ(s.host.loadFailed, std::vector<int>{4}) << k.what;
        EXPECT_FALSE(s.board->_isPlaying);
        EXPECT_FALSE(s.board->_firstBall);
        EXPECT_FALSE(s.board->_secondBall);
        s.Shoot(0);
        // A field without balls normally counts as a cleared Adventure level, and its panel
        // follows a second later. Waiting two seconds shows that a failed load leads to neither
        // stars nor a panel.
        s.Seconds(2);
        EXPECT_FALSE(s.board->IsMoving);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(LevelProgress::kKey));
        EXPECT_EQ(s.host.completes, 0);
    }
}

TEST(BoardSetup, StoredValuesOutsideTheirRangesPlayAsThreeColoursAndLevelOne) {
    // The counts below must come from this scene alone, not from messages logged by earlier tests.
    engine::Log::Clear();
    BoardScene s({.typePlay = 3, .numTypeBall = 4, .level = 99, .levelRows = {"111000000"}});
    // The file written for level 99 is not read: level 1 is, and there is none in this folder.
    EXPECT_EQ(s.board->NumTypeBall, 3);
    EXPECT_EQ(s.board->lsNumBall, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(s.host.loadFailed, std::vector<int>{1});
    // Each correction is logged once, however often the board uses the corrected value.
    EXPECT_EQ(engine::Log::Count("Stored NumTypeBall 4 is not 3, 5 or 7: playing with 3 colours"),
              1u);
    EXPECT_EQ(engine::Log::Count("Stored Level 99 is not 1 to 45: playing level 1"), 1u);
}

// Zero is not one of the supported counts, so it is replaced by 3 before the launcher draws, and
// the first ball gets an id from 0 to 2.
TEST(BoardSetup, TimeRushWithAStoredColourCountOfZeroPlaysThree) {
    BoardScene timeRush({.typePlay = 2, .numTypeBall = 0});
    EXPECT_EQ(timeRush.board->NumTypeBall, 3);
    ASSERT_TRUE(timeRush.board->_firstBall);
    EXPECT_LT(timeRush.board->_firstBall->Id, 3);
}

TEST(BoardSetup, ALevelWithColoursOutsideTheListStillDrawsBalls) {
    // Five colours on the field while the stored count is 3: once the census finds none of
    // 0..2, the launcher draws from the colours still there.
    BoardScene s({.typePlay = 3, .numTypeBall = 3, .level = 2, .levelRows = {"454545450"}});
    // The draws rely on the census: it counts the colours on the field, and only then is it known
    // that 0 to 2 are gone.
    s.board->CheckBallNoDown();
    // The draw is random, so a single one could be right by chance.
    for (int i = 0; i < 50; ++i) {
        int id = s.board->GetTypeBall();
        EXPECT_TRUE(id == 3 || id == 4) << id;
    }
    // The census also recolours the two balls already in the launcher, whose colours may have been
    // drawn earlier.
    EXPECT_TRUE(s.board->_firstBall->Id == 3 || s.board->_firstBall->Id == 4);
    EXPECT_TRUE(s.board->_secondBall->Id == 3 || s.board->_secondBall->Id == 4);
}

// The key uses the values the game really plays with: Arcade stores under 3 colours although 5
// were set, and only Adventure has a level other than 0.
TEST(BoardSetup, BestScoreKeyFollowsModeColoursAndLevel) {
    struct Case {
        BoardSetup setup;
        const char* key;
    };
    const Case cases[] = {
        {{.typePlay = 1, .numTypeBall = 5}, "Best-1-3-0"},
        {{.typePlay = 2, .numTypeBall = 5}, "Best-3-5-0"},
        {{.typePlay = 3, .numTypeBall = 7, .level = 12, .levelRows = {"1"}}, "Best-2-7-12"},
    };
    for (const Case& k : cases) {
        BoardScene s(k.setup);
        s.board->AddBestScore(120);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(k.key), 120) << k.key;
        // Reading back must build the same key as writing did.
        EXPECT_EQ(s.board->GetBestScore(), 120);
    }
}

TEST(BoardSetup, TheTopBarShowsTheBestOfTheGameBeingPlayed) {
    // The bar is first written before the mode's colours and level are known; it then shows
    // the best under the game's own key, not the one left by the previous game.
    struct Case {
        // Each case stores two bests. The second sits under a key made from stale values, such as
        // Best-3-3-4 with 3 colours and the old level 4, and showing its score would mean the bar
        // was not refreshed.
        BoardSetup setup;
        const char* best;
    };
    const Case cases[] = {
        {{.typePlay = 2,
          .numTypeBall = 5,
          .level = 4,
          .prefs = {{"Best-3-5-0", 77}, {"Best-3-3-4", 11}}},
         "77"},  // Time Rush with 5 colours
        {{.typePlay = 1, .level = 7, .prefs = {{"Best-1-3-0", 55}, {"Best-1-3-7", 9}}},
         "55"},  // Arcade after an Adventure game
        {{.typePlay = 3,
          .numTypeBall = 7,
          .level = 12,
          .levelRows = {"1"},
          .prefs = {{"Best-2-7-12", 40}, {"Best-2-3-12", 3}}},
         "40"},
    };
    for (const Case& k : cases) {
        BoardScene s(k.setup);
        // The host keeps the text it was given last, so this checks the bar after setup has
        // finished.
        EXPECT_EQ(s.host.best, k.best);
    }
}

}  // namespace
}  // namespace hexapop
