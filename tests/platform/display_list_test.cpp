// Which screen areas a frame must draw again, from two frames' drawing calls.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
        float size;  // of the one picture that moved
    };
    for (const Case& c :
         {Case{"background", {0.5f, 0, 0, 1}, 400, 20}, Case{"size", {0, 0, 0, 1}, 500, 20},
          Case{"most of the screen", {0, 0, 0, 1}, 400, 600}}) {
        DisplayList a, b;
        a.Clear({0, 0, 0, 1}, 400, 800);
        b.Clear(c.background, c.width, 800);
        a.Add(At(img, 0, 50, c.size));
        b.Add(At(img, 3, 50, c.size));
        auto areas = ChangedAreas(a, b);
        ASSERT_EQ(areas.size(), 1u) << c.what;
        EXPECT_EQ(areas[0].w, c.width) << c.what;
        EXPECT_EQ(areas[0].h, 800) << c.what;
    }
}

// Many small changes far apart (the dots of an aim line below the field) are drawn as a few
// areas round them, not as the whole screen; and the field's large area does not grow down the
// line, swallowing the screen between the dots.
TEST(DisplayList, ManySmallPiecesAreJoinedIntoAFewAreas) {
    auto dot = Picture(), field = Picture();
    DisplayList a, b;
    a.Clear({0, 0, 0, 1}, 400, 800);
    b.Clear({0, 0, 0, 1}, 400, 800);
    a.Add(At(field, 10, 10, 200));
    b.Add(At(field, 10, 11, 200));
    std::vector<SDL_Rect> moved;
    for (int i = 0; i < 24; ++i) {
        float x = 100 + float(i) * 8, y = 214 + float(i) * 24;
        a.Add(At(dot, x, y, 12));
        b.Add(At(dot, x + 3, y, 12));
        moved.push_back({int(x), int(y), 15, 12});
    }
    auto areas = ChangedAreas(a, b);
    EXPECT_LE(areas.size(), 16u);
    for (const SDL_Rect& r : moved) EXPECT_TRUE(Inside(r, areas)) << r.x << "," << r.y;
    EXPECT_TRUE(Inside({10, 10, 200, 201}, areas));
    // The field's area, and the dots' in a few blocks round them: far from the 320000 pixels of
    // the screen.
    EXPECT_LT(Covered(areas), 204 * 205 + 60000);
    for (const SDL_Rect& r : areas) EXPECT_FALSE(r.y < 100 && r.y + r.h > 300) << r.y << "+" << r.h;
}

}  // namespace
