/*
 * Builds the level map as a canvas with a horizontally scrolled strip of pages, each a grid of
 * level buttons. The buttons start with the locked face and empty labels; a LevelController on the
 * strip's content object receives the three face sprites. A HorizontalScroll on the scroll view is
 * shared with the row of page dots below it. Registration wraps the builder in WithStoredSound
 * before handing it to the world.
 */
#include "shell/scenes/level_scene.h"
#include "shell/fitting/screen_fitting.h"

#include <string>

#include "board/star_list.h"
#include "game/background_script.h"
#include "game/horizontal_scroll.h"
#include "game/level_controller.h"
#include "game/level_item.h"
#include "game/page_dots.h"
#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_image.h"
#include "shell/art/game_assets.h"
#include "shell/home/stored_sound.h"
#include "shell/scenes/scene_kit.h"

namespace hexapop {

namespace {

using engine::Anchor;
using engine::GameObject;
using engine::Vec2;
using engine::World;

// The page count sizes the scroll content, the page loop and the dots together. The grid fits its
// page: three cells of 300 take 900 of 1080 units, and five of 260 take 1300 of 1360.
constexpr int kPages = 3;
constexpr int kColumns = 3;
constexpr int kRows = 5;
constexpr float kPageWidth = 1080;
constexpr float kPageHeight = 1360;
constexpr float kCellWidth = 300;
constexpr float kCellHeight = 260;

// One level button: its face, the number label as first child, then its three stars.
void MakeLevelButton(World& world, GameObject* page, int index, Vec2 offset) {
    // The index counts from zero while object names count from one, so index 0 makes "Level1".
    engine::Button* button =
        engine::CreateButton(world, page, "Level" + std::to_string(index + 1),
                             GameSprite("level_locked"), "", Anchor::Center, offset, {210, 210});
    GameObject* o = &button->gameObject();
    engine::Text* label =
        engine::CreateText(world, o, "Label", "", 84, Anchor::Center, {0, 14}, {200, 110});
    label->raycastTarget = false;
    label->outline = true;
    auto* item = o->AddComponent<LevelItem>();
    // Stars go in from left to right at x = -62, 0 and 62, with the middle one 10 units lower.
    // Stars[0] is therefore the leftmost.
    for (int s = 0; s < 3; ++s) {
        engine::UIImage* star =
            engine::CreateImage(world, o, "Star" + std::to_string(s + 1), GameSprite("star_on"),
                                Anchor::Bottom, {(s - 1) * 62.0f, s == 1 ? -6.0f : 4.0f}, {60, 60});
        star->raycastTarget = false;
        item->Stars.push_back(&star->gameObject());
    }
}

}  // namespace

void BuildLevelScene(World& world) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<engine::Camera>()->orthographicSize = 4.5f;
    AttachScreenFitting(*cam);
    AddSceneMusic(world, "music_menu");

    engine::Canvas* canvas = engine::CreateCanvas(world, "LevelUI", 0);
    canvas->fitWidthWhenNarrow = true;
    GameObject* root = &canvas->gameObject();
    engine::UIImage* background = engine::CreateImage(
        world, root, "Background", GameSprite("bg_level"), Anchor::Stretch, {0, 0}, {0, 0});
    background->raycastTarget = false;
    background->gameObject().AddComponent<BackgroundScript>()->Backgrounds = {
        GameSprite("bg_level")};

    engine::Text* title = engine::CreateText(world, root, "Title", "ADVENTURE", 96, Anchor::Top,
                                             {0, -110}, {1000, 140});
    title->outline = true;
    title->raycastTarget = false;

    engine::ScrollRect* scroll =
        engine::CreateScrollView(world, root, "Scroll", Anchor::Center, {0, -40},
                                 {kPageWidth, kPageHeight}, {kPageWidth * kPages, kPageHeight});
    // The content is three pages wide but just as high as the view, so only sideways movement has
    // any use.
    scroll->horizontal = true;
    scroll->vertical = false;
    GameObject* content = &scroll->content->gameObject();
    // The index runs on across pages rather than restarting: page 1 holds "Level1" to "Level15",
    // and page 2 begins with "Level16".
    int index = 0;
    for (int p = 0; p < kPages; ++p) {
        GameObject* page = world.CreateObject("Page" + std::to_string(p + 1), content);
        // Pages stand side by side at x = 0, 1080 and 2160, filling the content's width of 3240
        // exactly.
        page->AddComponent<engine::RectTransform>()->Set(Anchor::Left, {p * kPageWidth, 0},
                                                         {kPageWidth, kPageHeight});
        // Row 0 is the top one: (2 - 0) * 260 gives y = 520, and row 4 gives -520. Columns fall at
        // x = -300, 0 and 300, so numbers read left to right, then down.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c, ++index)
                MakeLevelButton(world, page, index,
                                {(c - 1) * kCellWidth, ((kRows - 1) / 2.0f - r) * kCellHeight});
    }
    // Added after the page loop, when all the buttons are already below the content object.
    auto* controller = content->AddComponent<LevelController>();
    controller->ImgOn = GameSprite("level_done");
    controller->ImgOpen = GameSprite("level_open");
    controller->ImgLock = GameSprite("level_locked");
    auto* pager = scroll->gameObject().AddComponent<HorizontalScroll>();

    // One dot per page under the pages: the current one lit, a click turns to that page.
    GameObject* dotRow = world.CreateObject("PageDots", root);
    // The scroll view is 1360 high around y = -40, so it ends at -720. The 90-high dot row around
    // -790 starts at -745, clear of it.
    dotRow->AddComponent<engine::RectTransform>()->Set(Anchor::Center, {0, -790}, {400, 90});
    auto* dots = dotRow->AddComponent<PageDots>();
    dots->scroll = pager;
    // Subtracting half of (kPages - 1) centres the row: three pages give x = -100, 0 and 100. Dots
    // are stored in page order.
    for (int p = 0; p < kPages; ++p)
        dots->dots.push_back(engine::CreateButton(
            world, dotRow, "PageDot" + std::to_string(p + 1), GameSprite("page_dot"), "",
            Anchor::Center, {(p - (kPages - 1) / 2.0f) * 100.0f, 0}, {64, 64}));

    engine::Button* back = engine::CreateButton(world, root, "Back", GameSprite("btn_back"), "",
                                                Anchor::BottomLeft, {50, 50}, {170, 170});
    // The listener looks the controller up through a Ref at each click and skips the call if that
    // yields null.
    engine::Ref<LevelController> ref(controller);
    back->onClick.AddListener([ref] {
        if (LevelController* c = ref.get()) c->Back();
    });
}

void RegisterLevelScene(World& world, int buildIndex) {
    world.RegisterScene("Level", buildIndex, WithStoredSound(BuildLevelScene));
}

}  // namespace hexapop
