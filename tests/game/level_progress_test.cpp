/*
 * Checks level progress from its stored text up to the level map. The list holds one integer per
 * level: -1 is locked, 0 is open, and a positive number is the stars of a cleared level.
 * `ParseStarList` and `FormatStarList` convert it, `LevelController` keeps the text under the
 * `LevelInfor` preference, and the map turns each entry into a button's face, label and stars.
 * Progress has to be written before the map is built, because the controller reads it as it
 * starts.
 */
#include <gtest/gtest.h>

#include "board/star_list.h"
#include "game/level_controller.h"
#include "game/level_item.h"
#include "game_test_support.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_image.h"

namespace hexapop {
namespace {

using testing::GameWorld;

// Spelled out here rather than taken from `FormatStarList`, so that the formatter is not checked
// against itself. Level 1 is open and the others are locked.
std::string DefaultText() {
    std::string text = "0";
    for (int i = 1; i < kLevelCount; ++i) text += ",-1";
    return text;
}

TEST(StarList, DefaultAndRoundTrip) {
    EXPECT_EQ(FormatStarList(DefaultStarList()), DefaultText());
    // An empty text means no progress yet, not damage, so it gives the default without being
    // marked as mended.
    StarListRead empty = ParseStarList("");
    EXPECT_EQ(empty.levels, DefaultStarList());
    EXPECT_FALSE(empty.mended);

    std::vector<int> levels(kLevelCount);
    // Runs through each value in turn: entry 0 is -1, entry 4 is 3 and entry 5 is -1 again.
    for (int i = 0; i < kLevelCount; ++i) levels[i] = (i % 5) - 1;  // -1 .. 3
    std::string text = FormatStarList(levels);
    EXPECT_EQ(text.substr(0, 13), "-1,0,1,2,3,-1");
    // A comma at the end would add an empty piece, and empty pieces count as unreadable.
    EXPECT_NE(text.back(), ',');
    EXPECT_EQ(text.find(' '), std::string::npos);
    StarListRead back = ParseStarList(text);
    EXPECT_EQ(back.levels, levels);
    EXPECT_FALSE(back.mended);
}

// An unreadable piece takes its own level's default and is counted. Missing entries are filled in
// and surplus ones cut; both mark the list as mended but leave `unreadable` at 0.
TEST(StarList, MendsAlteredTexts) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> head;  // expected first entries
        int unreadable;
    };
    // Fills entries 4 to the last, so a text with three pieces before it has the full length and
    // only the bad piece is at fault.
    std::string tail;
    for (int i = 3; i < kLevelCount; ++i) tail += ",-1";
    std::vector<Case> cases = {
        {"not an integer keeps its level's default",
         "3,x," + std::string("2") + tail,
         {3, -1, 2},
         1},
        {"empty piece", "3,,1" + tail, {3, -1, 1}, 1},
        {"too few entries are padded", "3,2", {3, 2, -1, -1}, 0},
        {"first entry unreadable opens level 1", "?,1", {0, 1, -1}, 1},
        {"too many entries are cut", DefaultText() + ",3,3", {0, -1}, 0},
    };
    for (const Case& c : cases) {
        StarListRead read = ParseStarList(c.text);
        EXPECT_TRUE(read.mended) << c.name;
        EXPECT_EQ(read.unreadable, c.unreadable) << c.name;
        ASSERT_EQ(read.levels.size(), std::size_t(kLevelCount)) << c.name;
        for (std::size_t i = 0; i < c.head.size(); ++i)
            EXPECT_EQ(read.levels[i], c.head[i]) << c.name << " entry " << i;
        // Also catches a wrong cut: in the last case the surplus 3s must not end up in the final
        // entry.
        EXPECT_EQ(read.levels.back(), -1) << c.name;
    }
}

// "3,oops" has one bad piece and 43 missing ones, yet gives a single log line. Reading leaves the
// stored text as it is; only `WriteLevel` replaces it, after which a read logs nothing.
TEST(StarList, ReadLevelLogsAMendOnceAndStoresNothing) {
    GameWorld g;
    // The log is shared, so it is emptied to count only the lines of this read.
    engine::Log::Clear();
    engine::PlayerPrefs::SetString("LevelInfor", "3,oops");
    std::vector<int> levels = LevelController::ReadLevel();
    EXPECT_EQ(levels.size(), std::size_t(kLevelCount));
    EXPECT_EQ(levels[0], 3);
    EXPECT_EQ(engine::Log::Recent().size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LevelInfor"), "3,oops");

    LevelController::WriteLevel(levels);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LevelInfor"), FormatStarList(levels));
    engine::Log::Clear();
    LevelController::ReadLevel();
    EXPECT_TRUE(engine::Log::Recent().empty());
}

// A sprite with nothing but a name, which is enough for `Face` to tell which one a button wears.
engine::SpriteRef NamedSprite(const char* name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// A small map: two pages of level buttons under the controller, as the level scene lays them.
struct LevelMapFixture : ::testing::Test {
    GameWorld g;
    LevelController* controller = nullptr;
    std::vector<engine::GameObject*> buttons;

    // Call it after storing any progress, since the frame at its end is when the controller fills
    // in the map. Buttons are numbered across pages: with 15 a page, index 15 is the first button
    // of the second page and stands for level 16.
    void Build(int pages, int perPage) {
        engine::World& w = g.world();
        w.BeginBuild();
        engine::Canvas* canvas = engine::CreateCanvas(w, "Canvas");
        engine::GameObject* content = w.CreateObject("Content", &canvas->gameObject());
        for (int p = 0; p < pages; ++p) {
            engine::GameObject* page = w.CreateObject("Page", content);
            for (int b = 0; b < perPage; ++b) {
                engine::Button* button = engine::CreateButton(
                    w, page, "Level", nullptr, "", engine::Anchor::Center, {0, 0}, {100, 100});
                engine::GameObject* o = &button->gameObject();
                // The label has to be made before the stars: it is then child 0 and the stars are
                // children 1 to 3, which `Label` and the first-star check rely on.
                engine::CreateText(w, o, "Label", "?", 40, engine::Anchor::Center, {0, 0},
                                   {100, 50});
                auto* item = o->AddComponent<LevelItem>();
                for (int s = 0; s < 3; ++s) item->Stars.push_back(w.CreateObject("Star", o));
                buttons.push_back(o);
            }
        }
        controller = content->AddComponent<LevelController>();
        // The three faces are set before the build closes, so they are there when the controller
        // starts.
        controller->ImgOn = NamedSprite("on");
        controller->ImgOpen = NamedSprite("open");
        controller->ImgLock = NamedSprite("lock");
        w.EndBuild();
        g.Frames(1);
    }

    // Valid only once the controller has given the button a sprite, which `Build` sees to.
    std::string Face(int k) const {
        return buttons[k]->GetComponent<engine::UIImage>()->sprite->name;
    }
    engine::GameObject* Label(int k) const {
        return &buttons[k]->transform().GetChild(0)->gameObject();
    }
    std::string LabelText(int k) const { return Label(k)->GetComponent<engine::Text>()->text; }
    int StarsShown(int k) const {
        int n = 0;
        // Counts each star's own flag, whether or not its parents are active.
        for (auto& s : buttons[k]->GetComponent<LevelItem>()->Stars) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LevelMapFixture, FirstStartShowsLevelOneOpenAndTheRestLocked) {
    Build(3, 15);
    // 3 pages of 15 must cover the whole list, since the loop below indexes a button for every
    // level.
    ASSERT_EQ(buttons.size(), std::size_t(kLevelCount));
    EXPECT_EQ(buttons[0]->name, "1");
    EXPECT_EQ(Face(0), "open");
    EXPECT_FALSE(Label(0)->activeSelf());
    EXPECT_EQ(LabelText(0), "?");  // the number is not written
    EXPECT_EQ(StarsShown(0), 0);
    for (int k = 1; k < kLevelCount; ++k) {
        EXPECT_EQ(buttons[k]->name, std::to_string(k + 1));
        EXPECT_EQ(Face(k), "lock");
        EXPECT_TRUE(Label(k)->activeSelf());
        EXPECT_EQ(StarsShown(k), 0);
        EXPECT_FALSE(buttons[k]->GetComponent<LevelItem>()->_isOpen);
    }
    // Numbers are padded to two digits, while the object names checked above are not.
    EXPECT_EQ(LabelText(1), "02");
    EXPECT_EQ(LabelText(44), "45");
}

// The map has 4 buttons for a list of 45 entries, so only the first four entries are used. Level 4
// keeps the default -1 and stays locked.
TEST_F(LevelMapFixture, ClearedLevelsShowTheirStarsAndNumbers) {
    std::vector<int> levels = DefaultStarList();
    levels[0] = 3;
    levels[1] = 1;
    levels[2] = 0;
    LevelController::WriteLevel(levels);
    Build(1, 4);
    EXPECT_EQ(Face(0), "on");
    EXPECT_EQ(StarsShown(0), 3);
    EXPECT_EQ(LabelText(0), "01");
    EXPECT_EQ(StarsShown(1), 1);
    // Child 0 is the label, so child 1 is the first star: stars light from the front.
    EXPECT_TRUE(buttons[1]->transform().GetChild(1)->gameObject().activeSelf());  // the first star
    EXPECT_EQ(Face(2), "open");
    EXPECT_EQ(Face(3), "lock");
}

TEST_F(LevelMapFixture, PressingLockedDoesNothingAndOpenStartsTheLevel) {
    // An empty scene under the name that the press loads, so that the switch can be observed.
    g.world().RegisterScene("GameScenes", 3, [](engine::World&) {});
    std::vector<int> levels = DefaultStarList();
    levels[15] = 0;
    LevelController::WriteLevel(levels);
    // 17 buttons put the open level 16 at index 15 and a locked level 17 right after it.
    Build(1, 17);
    buttons[16]->GetComponent<engine::Button>()->Press();
    g.Frames(1);
    // `HasKey` shows that nothing at all was stored, which a default from `GetInt` could not.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TypePlay"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Level"));
    EXPECT_NE(g.world().activeSceneName(), "GameScenes");

    buttons[15]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TypePlay"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), 16);
    // Level 16 falls in the band from 15 to 29, which plays with 5 colours.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NumTypeBall"), 5);
    // The preferences are checked right after the press, the active scene only after a frame.
    g.Frames(1);
    EXPECT_EQ(g.world().activeSceneName(), "GameScenes");
}

// The levels lie on both sides of each step: 14 still has 3 colours and 15 has 5, 29 still has 5
// and 30 has 7. Levels count from 1 here, unlike the list's indices.
TEST(LevelColours, FollowTheNextLevelRule) {
    for (auto [level, colours] : {std::pair{1, 3}, {14, 3}, {15, 5}, {29, 5}, {30, 7}, {45, 7}})
        EXPECT_EQ(ColoursForLevel(level), colours) << level;
}

}  // namespace
}  // namespace hexapop
