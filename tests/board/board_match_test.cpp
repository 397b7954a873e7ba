// Matching, scoring, falling clusters, bonuses, the census and level completion, on fields
// laid out by hand.
#include <gtest/gtest.h>

#include "board/level_progress.h"
#include "board/star_list.h"
#include "board_test_support.h"

namespace hexapop {
namespace {

using test::BoardScene;
using test::BoardSetup;

// Adventure, level 1, with the field cleared so that each test lays out its own.
class BoardMatch : public ::testing::Test {
protected:
    BoardMatch() : s({.typePlay = 3, .numTypeBall = 5, .level = 1, .levelRows = {"5"}}) {
        s.ClearGrid();
    }
    // Fills row `r` from column `from` with colour `id`, `count` balls.
    void Row(int r, int from, int count, int id) {
        for (int c = from; c < from + count; ++c) s.Place(r, c, id);
    }
    BoardScene s;
};

TEST_F(BoardMatch, PointsByGroupSizeAndOnePointPerFallingBall) {
    struct Case {
        int group;
        int points;
    };
    for (Case k : {Case{3, 10}, Case{5, 20}, Case{10, 30}}) {
        s.ClearGrid();
        engine::PlayerPrefs::SetInt("Score", 0);
        // Row 0: the group along the row; row 1 hangs two balls from its last ball only.
        Row(0, 0, k.group - 1, 1);
        s.Place(1, k.group - 2, 2);  // shifted: under (0, group-2) and (0, group-1)
        s.Place(2, k.group - 2, 3);
        BallScript* landed = s.Place(0, k.group - 1, 1);
        s.board->CheckEat(landed);
        EXPECT_EQ(s.Score(), k.points + 2) << k.group;
        EXPECT_EQ(s.host.score, std::to_string(k.points + 2));
        EXPECT_EQ(s.BallCount(), 0);
    }
}

TEST_F(BoardMatch, AMissResetsTheStreakAndDropsNothing) {
    s.Place(0, 0, 1);
    s.Place(2, 4, 2);  // hangs from nothing, but a miss leaves it
    s.board->indexCombo = 5;
    s.board->numBalleat = 30;
    s.board->indexBallBonus = 1;
    s.board->CheckEat(s.Place(0, 1, 1));
    EXPECT_EQ(s.board->indexCombo, 0);
    EXPECT_EQ(s.board->numBalleat, 0);
    EXPECT_EQ(s.board->indexBallBonus, 0);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"ShotMissed"});
    EXPECT_EQ(s.BallCount(), 3);
    EXPECT_EQ(s.Score(), 0);
}

TEST_F(BoardMatch, ThePopSequence) {
    Row(0, 0, 2, 1);
    s.Place(0, 5, 4);
    s.board->IsMoveDown = false;
    s.board->CheckEat(s.Place(0, 2, 1));
    EXPECT_TRUE(s.board->IsMoveDown);
    EXPECT_EQ(s.board->indexCombo, 1);
    EXPECT_EQ(s.board->numBalleat, 3);
    // Combo clip (index 1 plays nothing in the game), pop sound, then the emptied danger row.
    EXPECT_EQ(s.host.calls,
              (std::vector<std::string>{"Combo1", "GroupPopped", "DangerRowCleared"}));
    EXPECT_EQ(s.Id(0, 5), 4);
    int effects = 0;
    for (auto* o : s.world.AllObjects()) effects += o->name == "Effect" && o->activeSelf();
    EXPECT_EQ(effects, 3);
}

TEST_F(BoardMatch, TheComboLadderWrapsFromEightToTwo) {
    std::vector<int> ladder;
    for (int i = 0; i < 9; ++i) {
        Row(0, 0, 2, 1);
        s.board->CheckEat(s.Place(0, 2, 1));
        ladder.push_back(s.board->indexCombo);
    }
    EXPECT_EQ(ladder, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 2}));
    EXPECT_EQ(s.host.Count("Combo2"), 2);
}

TEST_F(BoardMatch, BonusTiersMarkTheLauncherBall) {
    // From 20 popped balls a pop of 21 jumps straight past 40: x3 at once.
    s.board->numBalleat = 20;
    Row(0, 0, 11, 1);
    Row(1, 0, 9, 1);
    s.board->CheckEat(s.Place(1, 9, 1));
    EXPECT_EQ(s.board->numBalleat, 41);
    EXPECT_EQ(s.board->indexBallBonus, 2);
    BallScript* first = s.board->_firstBall.get();
    EXPECT_EQ(first->BonusIndex, 3);
    ASSERT_TRUE(first->marker());
    auto* marker = first->marker()->GetComponentInChildren<engine::SpriteRenderer>();
    EXPECT_EQ(marker->sprite->name, "marker1");
    EXPECT_EQ(first->marker()->transform().position(), first->transform().position());

    // A lower tier after a higher one marks nothing new.
    s.board->indexBallBonus = 3;
    s.board->SetBonus(45);
    EXPECT_EQ(s.board->indexBallBonus, 2);
    EXPECT_EQ(first->BonusIndex, 3);
    // Above 150 nothing at all.
    s.board->SetBonus(151);
    EXPECT_EQ(s.board->indexBallBonus, 2);
}

// Stands in for the game's badge component: a shown badge doubles its multiplier.
class DoubleOnShow : public engine::Component {
public:
    int* multiplier = nullptr;
    void OnEnable() override { *multiplier = 2; }
};

TEST_F(BoardMatch, APoppedBonusBallLightsItsBadgeBeforeThePointsCount) {
    s.board->x2->AddComponent<DoubleOnShow>()->multiplier = &s.board->Bonus2;
    s.board->x4->AddComponent<DoubleOnShow>()->multiplier = &s.board->Bonus4;
    Row(0, 0, 2, 1);
    s.board->Balls(0, 0)->BonusIndex = 2;
    s.board->Balls(0, 1)->BonusIndex = 4;
    s.board->CheckEat(s.Place(0, 2, 1));
    EXPECT_TRUE(s.board->x2->activeSelf());
    EXPECT_FALSE(s.board->x3->activeSelf());
    EXPECT_TRUE(s.board->x4->activeSelf());
    EXPECT_EQ(s.board->lsBonus, (std::vector<int>{4, 2}));  // in the order the fill found them
    EXPECT_EQ(s.Score(), 40);
}

TEST_F(BoardMatch, APooledBallComesBackPlain) {
    Row(0, 0, 2, 1);
    BallScript* bonus = s.Place(0, 2, 1);
    bonus->BonusIndex = 4;
    bonus->AttachMarker(s.world.pool().Spawn(s.board->Bonus, {}));
    s.board->CheckEat(bonus);
    // The pool hands the same objects out again: every ball starts without a bonus or marker.
    for (int i = 0; i < 3; ++i) {
        BallScript* b = s.board->GetBall(engine::Vec2{0, 0});
        EXPECT_EQ(b->BonusIndex, 0);
        EXPECT_FALSE(b->marker());
        EXPECT_FALSE(b->circle()->enabled());
        EXPECT_TRUE(b->body()->isKinematic());
    }
}

TEST_F(BoardMatch, ACutLooseClusterFallsAndIsGoneASecondLater) {
    // (1,3) and the cluster below hang from row 0 only through (0,3)/(0,4).
    Row(0, 2, 2, 1);  // (0,2), (0,3)
    s.Place(1, 3, 2);
    s.Place(2, 3, 2);
    s.Place(2, 4, 3);
    s.Place(0, 8, 4);  // hangs on its own and stays
    s.board->CheckEat(s.Place(0, 4, 1));
    EXPECT_EQ(s.Score(), 10 + 3);
    EXPECT_EQ(s.BallCount(), 1);
    int down = 0;
    for (auto* o : s.world.AllObjects()) down += o->name == "Down" && !o->isDestroyed();
    EXPECT_EQ(down, 3);
    s.Seconds(1.1f);
    down = 0;
    for (auto* o : s.world.AllObjects()) down += o->name == "Down";
    EXPECT_EQ(down, 0);
}

TEST_F(BoardMatch, TheCensusRecoloursLauncherBallsInAdventure) {
    Row(0, 0, 3, 3);
    s.board->_firstBall->SetId(1, 0, 0);
    s.board->_secondBall->SetId(3, 0, 0);
    s.board->CheckBallNoDown();
    // Each row-0 ball counts once when the fill reaches it and again as a starting ball.
    EXPECT_EQ(s.board->TypeBallCount[3], 5);
    EXPECT_EQ(s.board->TypeBallCount[1], 0);
    EXPECT_EQ(s.board->_firstBall->Id, 3);  // the only colour left
    EXPECT_EQ(s.board->_secondBall->Id, 3);
}

TEST(BoardCensus, ArcadeKeepsEveryColourAvailable) {
    BoardScene s({.typePlay = 1});
    s.ClearGrid();
    for (int c = 0; c < 11; ++c) s.Place(0, c, 0);
    s.board->_firstBall->SetId(2, 0, 0);
    s.board->CheckBallNoDown();
    EXPECT_EQ(s.board->TypeBallCount[1], 1);
    EXPECT_EQ(s.board->TypeBallCount[0], 1 + 11 + 10);
    EXPECT_EQ(s.board->_firstBall->Id, 2);
}

TEST(BoardCensus, AColourGoneFromTheFieldIsNotOfferedAgain) {
    // Colour 7 of a seven-colour level, and the bird's colour 3 in Arcade: each on the field
    // once, then gone.
    struct Case {
        int typePlay, numTypeBall, colour;
    };
    for (Case k : {Case{3, 7, 7}, Case{1, 3, 3}}) {
        BoardScene s({.typePlay = k.typePlay,
                      .numTypeBall = k.numTypeBall,
                      .level = 40,
                      .levelRows = {"1"}});
        s.ClearGrid();
        for (int c = 0; c < 11; ++c) s.Place(0, c, c % 3);
        s.Place(1, 5, 0);
        s.board->SetNewBall(k.colour);  // as the bird brings it (cell (1, 5))
        s.board->CheckBallNoDown();
        ASSERT_GT(s.board->TypeBallCount[k.colour], 0) << k.colour;
        BallScript* last = s.board->Balls(1, 5);
        s.board->Balls(1, 5) = nullptr;
        s.world.pool().Despawn(&last->gameObject());
        s.board->_firstBall->SetId(k.colour, 0, 0);
        s.board->CheckBallNoDown();
        EXPECT_EQ(s.board->TypeBallCount[k.colour], 0) << k.colour;
        EXPECT_NE(s.board->_firstBall->Id, k.colour);
        for (int i = 0; i < 50; ++i) EXPECT_NE(s.board->GetTypeBall(), k.colour);
    }
}

TEST_F(BoardMatch, TheBirdsColourReachesTheFieldOnlyThroughCellOneFive) {
    s.board->SetNewBall(6);
    EXPECT_EQ(s.board->lsNumBall, (std::vector<int>{0, 1, 2, 3, 4}));
    s.Place(0, 5, 1);
    s.Place(1, 5, 1);
    s.board->SetNewBall(6);
    EXPECT_EQ(s.Id(1, 5), 6);
    EXPECT_EQ(s.board->lsNumBall, (std::vector<int>{0, 1, 2, 3, 4, 6}));
    s.board->SetNewBall(6);
    EXPECT_EQ(s.board->lsNumBall.size(), 6u);
}

// Level completion: the stars by time, the next level opened, the panel a second later.
TEST(BoardLevelClear, StarsAndTheNextLevel) {
    struct Case {
        int level;
        int seconds;
        int before;      // stars already stored for the level
        int nextBefore;  // the next level's entry before
        int stars;       // stored after
        int nextAfter;
    };
    const Case cases[] = {
        {1, 30, 0, -1, 3, 0}, {1, 31, 0, -1, 2, 0}, {1, 60, 0, -1, 2, 0}, {1, 61, 0, -1, 1, 0},
        {5, 10, 3, 2, 3, 2},  {7, 90, 2, -1, 2, 0}, {45, 5, 0, 0, 3, 0},
    };
    for (const Case& k : cases) {
        BoardScene s({.typePlay = 3, .numTypeBall = 3, .level = k.level, .levelRows = {"11"}});
        s.host.time = k.seconds;
        std::vector<int> levels = DefaultStarList();
        levels[static_cast<std::size_t>(k.level - 1)] = k.before;
        if (k.level < 45) levels[static_cast<std::size_t>(k.level)] = k.nextBefore;
        LevelProgress::Write(levels);
        s.board->CheckEat(s.Place(0, 2, 0));
        const std::vector<int> stored = LevelProgress::Read();
        ASSERT_EQ(stored.size(), 45u) << k.level;
        EXPECT_EQ(stored[static_cast<std::size_t>(k.level - 1)], k.stars)
            << k.level << " " << k.seconds;
        if (k.level < 45) {
            EXPECT_EQ(stored[static_cast<std::size_t>(k.level)], k.nextAfter);
        }
        for (std::size_t i = 0; i < 45; ++i) {
            if (int(i) != k.level - 1 && int(i) != k.level) {
                EXPECT_EQ(stored[i], levels[i]);
            }
        }
        EXPECT_FALSE(s.board->_isPlaying);
        s.Seconds(0.9f);
        EXPECT_EQ(s.host.completes, 0);
        s.Seconds(0.2f);
        EXPECT_EQ(s.host.completes, 1);
    }
}

TEST(BoardLevelClear, ArcadeHasNoLevelToClear) {
    BoardScene s({.typePlay = 1});
    s.ClearGrid();
    s.board->CheckBallNoDown();
    EXPECT_TRUE(s.board->_isPlaying);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LevelProgress::kKey));
}

}  // namespace
}  // namespace hexapop

namespace hexapop {
namespace {

// With no host the board still plays a whole level: it pops, scores and stores its stars, and
// tells nobody.
TEST(BoardWithoutHost, PlaysALevelToItsClearAndStoresTheStars) {
    test::BoardScene s(
        {.typePlay = 3, .numTypeBall = 3, .level = 1, .levelRows = {"11"}, .withHost = false});
    ASSERT_EQ(s.board->host, nullptr);
    s.board->CheckEat(s.Place(0, 2, 0));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Score", 0), 10);
    EXPECT_FALSE(s.board->_isPlaying);
    s.Seconds(1.5f);
    EXPECT_EQ(LevelProgress::Read()[0], 3);
    EXPECT_EQ(LevelProgress::Read()[1], 0);
}

}  // namespace
}  // namespace hexapop
