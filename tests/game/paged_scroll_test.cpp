/*
 * Checks how a horizontal scroll view settles on a page when a drag ends: first the rounding
 * alone, then the whole path through a built world. The fixture makes a view 1000 wide with one
 * child per page and attaches the pager to it. The tests then place the content by hand and call
 * the drag handlers directly. Build must run first, since the fixture's pointers are null until
 * then.
 */
#include <gtest/gtest.h>

#include "game/horizontal_scroll.h"
#include "game_test_support.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_factory.h"

namespace hexapop {
namespace {

TEST(SnapPage, NearestPageHalfGoesToTheNextAndEndsClamp) {
    const float w = 1000;
    struct Case {
        float x;
        int page;
    };
    // The content moves left as pages advance, so the page is -x / 1000 with halves rounded up:
    // -1499 gives 1.499 and stays on 1, -1500 gives 1.5 and goes to 2. Offsets beyond the ends,
    // such as -9000 and 2500, clamp to pages 2 and 0.
    for (Case c : {Case{0, 0},
                   {-499, 0},
                   {-500, 1},
                   {-501, 1},
                   {-1000, 1},
                   {-1499, 1},
                   {-1500, 2},
                   {-2400, 2},
                   {-9000, 2},
                   {300, 0},
                   {499, 0},
                   {2500, 0}})
        EXPECT_EQ(SnapPage(c.x, w, 3), c.page) << "x = " << c.x;
    // -1 means there is no page to snap to: no pages in the first call, no width in the second.
    EXPECT_EQ(SnapPage(-700, w, 0), -1);
    EXPECT_EQ(SnapPage(-700, 0, 0), -1);
}

struct ScrollFixture : ::testing::Test {
    testing::GameWorld g;
    engine::ScrollRect* scroll = nullptr;
    HorizontalScroll* pager = nullptr;

    void Build(int pages) {
        engine::World& w = g.world();
        w.BeginBuild();
        engine::Canvas* canvas = engine::CreateCanvas(w, "Canvas");
        scroll =
            engine::CreateScrollView(w, &canvas->gameObject(), "Scroll", engine::Anchor::Center,
                                     {0, 0}, {1000, 800}, {1000.0f * pages, 800});
        for (int p = 0; p < pages; ++p) w.CreateObject("Page", &scroll->content->gameObject());
        pager = scroll->gameObject().AddComponent<HorizontalScroll>();
        w.EndBuild();
    }
};

TEST_F(ScrollFixture, EndOfDragJumpsToThePageAndLogsIt) {
    Build(3);
    EXPECT_EQ(pager->_pages, 3);
    EXPECT_FLOAT_EQ(pager->_width, 1000);
    ASSERT_EQ(pager->_positions.size(), 3u);
    EXPECT_FLOAT_EQ(pager->_positions[2].x, -2000);

    engine::Log::Clear();
    // Halfway between pages 1 and 2, so it lands on 2 at x = -2000; the stray y of 37 shows that
    // the jump also resets y.
    scroll->content->anchoredPosition = {-1500, 37};
    pager->OnEndDrag({});
    EXPECT_EQ(pager->_currentPage, 2);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -2000);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0);
    EXPECT_EQ(engine::Log::Count("Current page = 2"), 1u);

    scroll->content->anchoredPosition = {-350, 0};
    pager->OnBeginDrag({});
    pager->OnDrag({});
    EXPECT_EQ(pager->_currentPage, 2);  // only the end of a drag snaps
    pager->OnEndDrag({});
    EXPECT_EQ(pager->_currentPage, 0);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, 0);
}

TEST_F(ScrollFixture, NoPagesDoesNothing) {
    Build(0);
    EXPECT_EQ(pager->_pages, 0);
    engine::Log::Clear();
    // An offset that is no page position, so a snap of either axis to a page would show.
    scroll->content->anchoredPosition = {-123, 4};
    pager->OnEndDrag({});
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -123);
    EXPECT_EQ(pager->_currentPage, 0);
    EXPECT_TRUE(engine::Log::Recent().empty());
}

}  // namespace
}  // namespace hexapop
