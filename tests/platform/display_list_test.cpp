// Which screen areas a frame must draw again, from two frames' drawing calls.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/image.h"
#include "platform/render/display_list.h"

using namespace engine;

namespace {

std::shared_ptr<const Image> Picture() {
    return std::make_shared<Image>(MakeImage(4, 4, {1, 1, 1, 1}));
}

DrawCommand At(const std::shared_ptr<const Image>& img, float x, float y, float size = 20) {
    DrawCommand c;
    c.image = img;
    c.dst = {x, y, size, size};
    return c;
}

long Covered(const std::vector<SDL_Rect>& rects) {
    long a = 0;
    for (const SDL_Rect& r : rects) a += long(r.w) * r.h;
    return a;
}

bool Inside(const SDL_Rect& inner, const std::vector<SDL_Rect>& rects) {
    for (const SDL_Rect& r : rects) {
        SDL_Rect cut{};
        if (SDL_IntersectRect(&inner, &r, &cut) && SDL_RectEquals(&cut, &inner)) return true;
    }
    return false;
}

TEST(DisplayList, ChangedAreasCoverWhatMovedAndNothingElse) {
    auto ball = Picture(), other = Picture();
    DisplayList a, b;
    a.Clear({0, 0, 0, 1}, 400, 800);
    b.Clear({0, 0, 0, 1}, 400, 800);
    for (DisplayList* l : {&a, &b}) {
        l->Add(At(other, 300, 700));
        l->Add(At(ball, 10, 10));
    }
    EXPECT_TRUE(a.SameAs(b));
    EXPECT_TRUE(ChangedAreas(a, b).empty());

    // One ball moved: its old and new places, not the still one far away.
    DisplayList moved;
    moved.Clear({0, 0, 0, 1}, 400, 800);
    moved.Add(At(other, 300, 700));
    moved.Add(At(ball, 14, 10));
    auto areas = ChangedAreas(a, moved);
    EXPECT_FALSE(a.SameAs(moved));
    EXPECT_TRUE(Inside({10, 10, 24, 20}, areas));
    EXPECT_FALSE(Inside({300, 700, 20, 20}, areas));
    EXPECT_LT(Covered(areas), 40 * 40);

    // The same calls in another order draw another picture where they overlap; a call far from
    // them keeps its place in the order and is not drawn again.
    auto far = Picture();
    DisplayList x, y;
    x.Clear({0, 0, 0, 1}, 400, 800);
    y.Clear({0, 0, 0, 1}, 400, 800);
    x.Add(At(ball, 10, 10));
    x.Add(At(other, 15, 15));
    x.Add(At(far, 300, 700));
    y.Add(At(other, 15, 15));
    y.Add(At(ball, 10, 10));
    y.Add(At(far, 300, 700));
    EXPECT_FALSE(x.SameAs(y));
    areas = ChangedAreas(x, y);
    EXPECT_TRUE(Inside({15, 15, 15, 15}, areas));
    EXPECT_FALSE(Inside({300, 700, 20, 20}, areas));
}

// What changed near the start of a frame does not make the calls after it count as changed.
TEST(DisplayList, ACallAfterAChangedOneIsNotDrawnAgain) {
    auto mover = Picture(), still = Picture();
    DisplayList a, b;
    a.Clear({0, 0, 0, 1}, 400, 800);
    b.Clear({0, 0, 0, 1}, 400, 800);
    a.Add(At(mover, 10, 10));
    b.Add(At(mover, 12, 10));
    b.Add(At(mover, 100, 10));  // one more call of the same picture
    for (DisplayList* l : {&a, &b}) l->Add(At(still, 300, 700));
    auto areas = ChangedAreas(a, b);
    EXPECT_TRUE(Inside({10, 10, 22, 20}, areas));
    EXPECT_TRUE(Inside({100, 10, 20, 20}, areas));
    EXPECT_FALSE(Inside({300, 700, 20, 20}, areas));
}

TEST(DisplayList, WholeScreenWhenTheFrameAsAWholeChanged) {
    auto img = Picture();
    struct Case {
        const char* what;
        Color background;
        int width;
        int count;  // balls that moved
    };
    for (const Case& c :
         {Case{"background", {0.5f, 0, 0, 1}, 400, 1}, Case{"size", {0, 0, 0, 1}, 500, 1},
          Case{"many pieces", {0, 0, 0, 1}, 400, 40}}) {
        DisplayList a, b;
        a.Clear({0, 0, 0, 1}, 400, 800);
        b.Clear(c.background, c.width, 800);
        for (int i = 0; i < c.count; ++i) {
            a.Add(At(img, float(i % 8) * 50, float(i / 8) * 150));
            b.Add(At(img, float(i % 8) * 50 + 3, float(i / 8) * 150));
        }
        auto areas = ChangedAreas(a, b);
        ASSERT_EQ(areas.size(), 1u) << c.what;
        EXPECT_EQ(areas[0].w, c.width) << c.what;
        EXPECT_EQ(areas[0].h, 800) << c.what;
    }
}

}  // namespace
