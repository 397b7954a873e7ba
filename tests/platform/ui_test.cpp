// The UI layer: layout on different screens, pointer routing (click on release over the same
// button, topmost element, over-UI test, drags), the input field, radial fill and text drawing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/runtime/host.h"
#include "platform/runtime/layout_check.h"
#include "platform/runtime/script.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

using namespace engine;

namespace {

// One step of World::Step in the tests below. A fixed length keeps the results independent of how
// fast the machine runs.
constexpr float kFrame = 1.0f / 60.0f;

// A fresh world on a screen of the given size with one canvas.
struct UiFixture : ::testing::Test {
    World w;
    // Made by the first Reset and kept by later ones, so a test may change the screen size halfway
    // without losing what hangs under root().
    Canvas* canvas = nullptr;
    void SetUp() override { Reset(1080, 1920); }
    // Also called from inside tests that need another screen size. It clears the input state and
    // restores the time scale, but leaves the objects already in the world alone.
    void Reset(int width, int height) {
        w.input() = InputState{};
        Time::SetTimeScale(1);
        Screen::SetSize(width, height);
        if (!canvas) canvas = CreateCanvas(w, "Canvas");
    }
    // Screen size and time scale are set through static calls, not on this fixture, so they go
    // back to the SetUp values for whichever test runs next.
    void TearDown() override {
        w.input() = InputState{};
        Time::SetTimeScale(1);
        Screen::SetSize(1080, 1920);
    }
    GameObject* root() { return &canvas->gameObject(); }
    void Frame() { w.Step(kFrame); }
    // Down, Move and Up each feed one event and then step one frame, so the handlers have run by
    // the time the helper returns and the test can check results at once. Feeding two events
    // before one frame would test something else.
    void Down(Vec2 p) {
        Input::FeedPointerDown(p);
        Frame();
    }
    void Move(Vec2 p) {
        Input::FeedPointerMove(p);
        Frame();
    }
    void Up(Vec2 p) {
        Input::FeedPointerUp(p);
        Frame();
    }
    // The listener keeps the raw clicks pointer, so the counter must outlive any press on the
    // button. Without a parent the button goes on the canvas root. With offset {0, 0} on the 1080
    // x 1920 screen it covers x 440 to 640 and y 910 to 1010, which is why many tests press at
    // (540, 960).
    Button* CountingButton(const std::string& name, Vec2 offset, int* clicks,
                           GameObject* parent = nullptr, Anchor anchor = Anchor::Center) {
        Button* b = CreateButton(w, parent ? parent : root(), name, nullptr, "", anchor, offset,
                                 {200, 100});
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

// Compares with a small tolerance because scaled layouts give fractions. The checks are non-fatal,
// so a wrong rectangle reports each side that is off.
void ExpectRect(const Rect& r, float x, float y, float width, float height) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, width, 0.01f);
    EXPECT_NEAR(r.height, height, 0.01f);
}

// Receives the drag events of its object.
struct DragLog : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    // ScrollRect handles the same drag on the same object, so these counts show whether a second
    // handler gets the events as well.
    int begins = 0, drags = 0, ends = 0;
    Vec2 lastDelta;
    void OnBeginDrag(const PointerEventData&) override { ++begins; }
    void OnDrag(const PointerEventData& d) override {
        ++drags;
        lastDelta = d.delta;
    }
    void OnEndDrag(const PointerEventData&) override { ++ends; }
};

}  // namespace

// ---------------------------------------------------------------- layout

TEST_F(UiFixture, LayoutScalesWithScreenHeightAndFollowsAnchors) {
    // Reference pixels scale by height / 1920; anchors keep elements at their edge.
    struct Case {
        int w, h;
        // Expected scale. The 1200 x 1600 screen is wider than the 1080 reference yet scales by
        // 0.833, so a scale taken from the width would fail here.
        float s;
    } cases[] = {{1080, 1920, 1.0f}, {540, 960, 0.5f}, {1200, 1600, 1600.0f / 1920.0f}};
    // A positive y offset moves an element up, so -30 from the top edge places it 30 below that
    // edge. At scale 1 the left side is 1080 - 20 - 200 = 860.
    GameObject* corner =
        &CreateImage(w, root(), "corner", nullptr, Anchor::TopRight, {-20, -30}, {200, 100})
             ->gameObject();
    GameObject* bottom =
        &CreateImage(w, root(), "bottom", nullptr, Anchor::Bottom, {0, 50}, {400, 80})
             ->gameObject();
    GameObject* panel =
        &CreateImage(w, root(), "panel", nullptr, Anchor::Center, {100, 0}, {600, 400})
             ->gameObject();
    // With a stretch anchor the size is added to the parent's size: 600 - 40 = 560 by 400 - 40 =
    // 360, centred, which leaves a margin of 20 on each side.
    GameObject* fill =
        &CreateImage(w, panel, "fill", nullptr, Anchor::Stretch, {0, 0}, {-40, -40})->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        // No frame is stepped after the change, so ScreenRectOf has to work from the current
        // screen size and not from a rectangle stored earlier.
        Screen::SetSize(c.w, c.h);
        float s = c.s;
        ExpectRect(ScreenRectOf(*corner), c.w - 20 * s - 200 * s, 30 * s, 200 * s, 100 * s);
        ExpectRect(ScreenRectOf(*bottom), c.w / 2.0f - 200 * s, c.h - 50 * s - 80 * s, 400 * s,
                   80 * s);
        // The panel's top left corner: screen centre plus offset minus half the size. On 540 x 960
        // the scale is 0.5, so px = 270 + 50 - 150 = 170 and py = 480 - 100 = 380, and the fill
        // starts 10 pixels further in at (180, 390).
        float px = c.w / 2.0f + 100 * s - 300 * s, py = c.h / 2.0f - 200 * s;
        ExpectRect(ScreenRectOf(*panel), px, py, 600 * s, 400 * s);
        ExpectRect(ScreenRectOf(*fill), px + 20 * s, py + 20 * s, 560 * s, 360 * s);
        // Layout sizes stay in reference pixels whatever the screen.
        EXPECT_NEAR(fill->GetComponent<RectTransform>()->width(), 560, 0.01f);
    }
}

TEST_F(UiFixture, LocalScaleShrinksAnElementAndItsChildrenAboutThePivot) {
    GameObject* panel =
        &CreateImage(w, root(), "panel", nullptr, Anchor::Center, {0, 0}, {400, 200})->gameObject();
    GameObject* child =
        &CreateImage(w, panel, "child", nullptr, Anchor::TopLeft, {0, 0}, {100, 50})->gameObject();
    // Set after the child exists, so the child has to pick up its parent's scale when its
    // rectangle is computed.
    panel->transform().localScale = {0.5f, 0.5f, 1};
    // The 400 x 200 panel halves to 200 x 100 around its centre (540, 960), so its corner moves to
    // (440, 910). The child stays in that corner and halves from 100 x 50 to 50 x 25.
    ExpectRect(ScreenRectOf(*panel), 540 - 100, 960 - 50, 200, 100);
    ExpectRect(ScreenRectOf(*child), 440, 910, 50, 25);
    // width() reports the layout size, which localScale does not change; the scale shows up in the
    // screen rectangle.
    EXPECT_NEAR(child->GetComponent<RectTransform>()->width(), 100, 0.01f);
    // The tap point of `click NAME` is the centre of the rectangle.
    auto p = w.LocateClickable("child");
    // Fatal, because the lines below read the point. The child is a plain image with no button,
    // and it can still be located by name. Its centre is 440 + 25 = 465 and 910 + 12.5 = 922.5.
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 465, 0.01f);
    EXPECT_NEAR(p->y, 922.5f, 0.01f);
}

// ---------------------------------------------------------------- pointer routing

TEST_F(UiFixture, ClickNeedsPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        // Expected clicks on A and on B for this one gesture.
        int a, b;
    } cases[] = {
        {"down and up on A", {540, 960}, {560, 970}, 1, 0},
        {"down on A, up outside", {540, 960}, {540, 200}, 0, 0},
        {"down outside, up on A", {540, 200}, {540, 960}, 0, 0},
        {"down on A, up on B", {540, 960}, {540, 1260}, 0, 0},
    };
    int a = 0, b = 0;
    CountingButton("A", {0, 0}, &a);
    // A negative y offset lies lower on the screen: the centre is at 960 + 300 = 1260, so B covers
    // y 1210 to 1310. The point (540, 200) used as "outside" touches neither button.
    CountingButton("B", {0, -300}, &b);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listeners hold pointers to these two counters, so clearing them here gives each row
        // a fresh count while the buttons are reused.
        a = b = 0;
        Down(c.down);
        Frame();  // the click is on the release, not on the press
        EXPECT_EQ(a + b, 0);
        Up(c.up);
        // In the last row both stay at zero: A saw the press without the release, and B the
        // release without the press.
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

TEST_F(UiFixture, ButtonShowsPressedTintWhileHeldOverItAndIgnoresClicksWhenNotInteractable) {
    int clicks = 0;
    Button* b = CountingButton("A", {0, 0}, &clicks);
    // The tint is kept apart from the colour the game sets, so the button can show its state
    // without overwriting that colour.
    Graphic* face = b->gameObject().GetComponent<UIImage>();
    Down({540, 960});
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(face->tint(), b->pressedColor);
    EXPECT_EQ(face->color, Color::White());  // game colour untouched
    // Sliding off while still holding drops the pressed look at once, before the release.
    Move({540, 100});
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(face->tint(), Color::White());
    // Ends the gesture outside the button. The zero click count checked further down covers this
    // release too.
    Up({540, 100});

    b->interactable = false;
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(face->tint(), b->disabledColor);
    b->interactable = true;
    // The button itself is interactable again, so from here on the group alone must be what
    // refuses the click.
    b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, TopmostElementGetsThePress) {
    int under = 0, over = 0, high = 0;
    // This one spans x 440 to 640 and the next x 490 to 690, so a press at x = 540 lies on both.
    CountingButton("under", {0, 0}, &under);
    CountingButton("over", {50, 0}, &over);  // later sibling: drawn on top
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);

    // Between canvases the sorting order decides, not the creation order.
    Canvas* top = CreateCanvas(w, "Top", 5);
    // Placed at the same spot as the buttons of the first canvas, so the two sorting orders alone
    // decide who gets the press: 10 against 5 first, then 0 against 5.
    CountingButton("high", {0, 0}, &high, &top->gameObject());
    canvas->sortingOrder = 10;  // the first canvas now lies over the second
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(over, 2);
    EXPECT_EQ(high, 0);
    // Takes effect on the next press without recreating anything.
    canvas->sortingOrder = 0;
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(high, 1);
}

TEST_F(UiFixture, PressOnALabelReachesItsButtonAndNonTargetsLetThePointerThrough) {
    int clicks = 0;
    Button* b = CountingButton("A", {0, 0}, &clicks);
    Text* label = CreateText(w, &b->gameObject(), "label", "Go", 40, Anchor::Stretch, {}, {});
    // The test rests on this default. If the label let the pointer through, the button would be
    // hit directly and the climb from label to button would go untested.
    ASSERT_TRUE(label->raycastTarget);
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(clicks, 1);  // the label is hit; the event goes up to the button

    // A non-target cover on top does not block; a target one does.
    UIImage* cover = CreateImage(w, root(), "cover", nullptr, Anchor::Stretch, {}, {});
    cover->raycastTarget = false;
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(clicks, 2);
    cover->raycastTarget = true;
    Down({540, 960});
    Up({540, 960});
    // The cover takes the press, and no button lies among its parents, so the count stays at 2.
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, PointerOverUiAnswersForCatchingElementsOnly) {
    // Covers x 440 to 640 and y 860 to 1060.
    UIImage* img = CreateImage(w, root(), "img", nullptr, Anchor::Center, {0, 0}, {200, 200});
    GameObject* view =
        &CreateImage(w, root(), "view", nullptr, Anchor::Top, {0, -100}, {200, 200})->gameObject();
    // Switched off so that the masked view itself, at x 440 to 640 and y 100 to 300, does not
    // catch the pointer and any hit there must come from its child. The child spans x 540 to 740,
    // so x = 600 is inside the mask and x = 700 is cut off.
    view->GetComponent<UIImage>()->raycastTarget = false;
    view->AddComponent<RectMask2D>();
    // Hangs out of its masked parent: only the part inside the mask catches the pointer.
    CreateImage(w, view, "inner", nullptr, Anchor::Right, {100, 0}, {200, 100});
    struct Case {
        const char* what;
        Vec2 at;
        bool over;
    } cases[] = {
        {"on the image", {540, 960}, true},
        {"empty screen", {100, 1800}, false},
        {"masked child inside the mask", {600, 200}, true},
        {"masked child outside the mask", {700, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Move(c.at);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over);
    }
    Move({540, 960});
    img->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The pointer has not moved, so the answer must be worked out again each frame and not just on
    // pointer events.
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    // Puts blocking back on so that the inactive object is the sole reason for the miss that
    // follows.
    img->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts = true;
    img->gameObject().SetActive(false);
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    // An element the pointer has already passed over as bare catches it once it gets an image,
    // and places it where its rect transform, added later still, says.
    GameObject* bare = w.CreateObject("bare", root());
    Move({100, 1800});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    bare->AddComponent<UIImage>();
    auto* rt = bare->AddComponent<RectTransform>();
    // The corner square covers x 0 to 200 and y 1720 to 1920, which includes the resting pointer
    // at (100, 1800).
    rt->Set(Anchor::BottomLeft, {0, 0}, {200, 200});
    Frame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // Moves the square to x 400 to 600, away from the pointer, which again stays where it is.
    rt->anchoredPosition = {400, 0};
    Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// ---------------------------------------------------------------- input field

TEST_F(UiFixture, InputFieldTakesTypingOnlyWhileFocusedUpToItsCap) {
    InputField* f =
        CreateInputField(w, root(), "code", "Enter code", 5, Anchor::Center, {0, 0}, {600, 100});
    // Holds the object only if it is showing at the start, so the assertion below checks that an
    // empty field displays its placeholder.
    GameObject* placeholder =
        f->placeholder->gameObject().activeSelf() ? &f->placeholder->gameObject() : nullptr;
    ASSERT_NE(placeholder, nullptr);
    // Text typed without focus is dropped and not queued: the field later reads "abcde" with no
    // trace of "lost".
    Input::FeedText("lost");
    Frame();
    EXPECT_EQ(f->text, "");  // not focused yet

    Down({540, 960});
    Up({540, 960});
    EXPECT_TRUE(f->isFocused());
    Input::FeedText("abcdefg");
    Frame();
    // Seven letters against a cap of five: the first five stay and the rest are discarded.
    EXPECT_EQ(f->text, "abcde");
    EXPECT_EQ(f->textComponent->text, "abcde");
    EXPECT_FALSE(placeholder->activeSelf());

    Input::FeedKeyDown("backspace");
    Frame();
    // Releasing the key lets the later backspace count as a new press. The frame after the release
    // must not delete a second letter.
    Input::FeedKeyUp("backspace");
    Frame();
    EXPECT_EQ(f->text, "abcd");
    Input::FeedText("\xC3\xA9\xC3\xA9");  // two accented letters, one fits
    Frame();
    // The cap counts letters and not bytes: four plain letters and one accented letter make five
    // letters in six bytes.
    EXPECT_EQ(f->text, "abcd\xC3\xA9");
    Input::FeedKeyDown("backspace");
    Frame();
    EXPECT_EQ(f->text, "abcd");  // the whole two-byte letter goes

    // A press elsewhere takes the focus; typing is ignored again.
    std::string ended;
    f->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    // The field covers x 240 to 840 and y 910 to 1010, so this press lands outside it.
    Down({540, 100});
    Up({540, 100});
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, "abcd");
    Input::FeedText("x");
    Frame();
    EXPECT_EQ(f->text, "abcd");

    f->SetText("");
    // The placeholder is checked after a frame has run, while the text itself changes as soon as
    // SetText returns.
    Frame();
    EXPECT_TRUE(placeholder->activeSelf());
    // The cap holds for text set from code as well as for typed text.
    f->SetText("123456789");
    EXPECT_EQ(f->text, "12345");
}

// ---------------------------------------------------------------- scroll view

TEST_F(UiFixture, ScrollDragMovesContentHorizontallyAndReachesOtherHandlers) {
    for (int height : {1920, 960}) {
        SCOPED_TRACE(height);
        // Both passes have the same 9:16 shape, 1080 x 1920 and 540 x 960, so the one difference
        // is the scale.
        Reset(height * 1080 / 1920, height);
        float s = height / 1920.0f;
        ScrollRect* sr = CreateScrollView(w, root(), "Scroll" + std::to_string(height),
                                          Anchor::Center, {0, 0}, {1080, 800}, {3240, 800});
        auto* log = sr->gameObject().AddComponent<DragLog>();
        int clicks = 0;
        // The item spans 440 to 640 reference pixels from the left of the content, so the press at
        // the screen centre starts on it and would click it if no drag followed.
        CountingButton("item", {440, 0}, &clicks, &sr->content->gameObject(), Anchor::Left);
        Vec2 c{540 * s, 960 * s};
        Down(c);  // on the item inside the content
        Move({c.x - 100 * s, c.y + 40 * s});
        Move({c.x - 200 * s, c.y + 80 * s});
        Up({c.x - 200 * s, c.y + 80 * s});
        EXPECT_EQ(log->begins, 1);
        // The first move begins the drag and counts as a drag step too, so two moves give two
        // steps.
        EXPECT_EQ(log->drags, 2);
        EXPECT_EQ(log->ends, 1);
        // The content moves in reference pixels. At half scale the pointer travels 100 screen
        // pixels, which still has to shift the content by 200.
        EXPECT_NEAR(sr->content->anchoredPosition.x, -200, 0.01f);
        EXPECT_NEAR(sr->content->anchoredPosition.y, 0, 0.01f);  // horizontal only
        EXPECT_EQ(clicks, 0);  // the drag took the press away from the item
        // Takes this view out before the next pass adds another in the same place. Its button also
        // points at this pass's click counter, which ends with the loop body.
        sr->gameObject().SetActive(false);
    }
}

TEST_F(UiFixture, SmallMovesAreStillAClickAndClampedContentStaysOverTheView) {
    ScrollRect* sr =
        CreateScrollView(w, root(), "Scroll", Anchor::Center, {0, 0}, {1080, 800}, {2160, 800});
    auto* log = sr->gameObject().AddComponent<DragLog>();
    int clicks = 0;
    CountingButton("item", {440, 0}, &clicks, &sr->content->gameObject(), Anchor::Left);
    Down({540, 960});
    // Five pixels do not start a drag, so the item keeps its press and the release counts as a
    // click.
    Move({545, 960});  // under the drag threshold
    Up({545, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log->begins, 0);

    sr->movementType = ScrollMovement::Clamped;
    Down({540, 960});
    // The pointer goes 400 to the right, but clamped content may not leave a gap at the left edge,
    // so it stays at 0.
    Move({940, 960});  // to the right past the first page
    EXPECT_NEAR(sr->content->anchoredPosition.x, 0, 0.01f);
    Move({-1500, 960});  // far left past the last page
    // The furthest position is view width minus content width: 1080 - 2160 = -1080. The pointer
    // went well beyond that.
    EXPECT_NEAR(sr->content->anchoredPosition.x, -1080, 0.01f);
    Up({-1500, 960});
}

// ---------------------------------------------------------------- drawing

TEST(UiRadialFill, PolygonCoversTheSweptPartAndClampsTheAmount) {
    Rect r{0, 0, 100, 100};
    using P = std::vector<Vec2>;
    // The expected points start at the centre, go to the middle of the top edge, then through each
    // corner the sweep passes to its end on the border. A clockwise quarter of the 100 x 100
    // square ends at (100, 50) and the other direction at (0, 50). Zero or less gives no points,
    // and an amount above one gives the full turn, which closes at (50, 0).
    struct Case {
        float amount;
        bool clockwise;
        P expect;
    } cases[] = {
        {-0.5f, true, {}},
        {0.0f, true, {}},
        {0.25f, true, {{50, 50}, {50, 0}, {100, 0}, {100, 50}}},
        {0.25f, false, {{50, 50}, {50, 0}, {0, 0}, {0, 50}}},
        {0.5f, true, {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {50, 100}}},
        {1.5f, true, {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        P got = RadialFillPolygon(r, c.amount, c.clockwise);
        // Fatal, so the loop below cannot index past the end of the shorter list.
        ASSERT_EQ(got.size(), c.expect.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expect[i].x, 0.01f) << i;
            EXPECT_NEAR(got[i].y, c.expect[i].y, 0.01f) << i;
        }
    }
    UIImage img;
    // The image clamps its own fill amount to 0..1, separately from the polygon function.
    img.fillAmount = 2.0f;
    EXPECT_EQ(float(img.fillAmount), 1.0f);
    img.fillAmount = -1.0f;
    EXPECT_EQ(float(img.fillAmount), 0.0f);
}

namespace {

// A software renderer on a w x h surface; pixels read back as an engine image.
struct Canvas2D {
    // Must stay declared before sdl: members are initialised in declaration order, and the
    // renderer is created from the surface.
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    Canvas2D(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888)),
          sdl(SDL_CreateSoftwareRenderer(surface)) {
        // Black background, so a pixel with a red value near 0 was not drawn on.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }
    ~Canvas2D() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Color At(int x, int y) const {
        // Rows are stepped by pitch, which can be larger than width x 4. On a little-endian
        // machine this format stores the bytes as red, green, blue, alpha. The position is not
        // range-checked, so x and y must lie on the surface.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

}  // namespace

TEST(UiDraw, RadialFillDrawsOnlyTheSweptQuarter) {
    // Runs the plain fill and the textured one. The sprite is solid white, so the red colour gives
    // the same expected pixels in both passes.
    for (bool withSprite : {false, true}) {
        SCOPED_TRACE(withSprite);
        Canvas2D c(100, 100);
        UIImage img;
        img.type = ImageType::Filled;
        img.fillAmount = 0.25f;
        img.color = {1, 0, 0, 1};
        if (withSprite) {
            auto sprite = std::make_shared<Sprite>();
            sprite->image = std::make_shared<Image>(MakeImage(8, 8, {1, 1, 1, 1}));
            sprite->width = sprite->height = 8;
            img.sprite = sprite;
        }
        {
            Renderer r(c.sdl);
            img.Draw(r, {0, 0, 100, 100}, 1.0f);
            // SDL may queue draw commands. The flush makes them reach the surface before the
            // pixels are read.
            SDL_RenderFlush(c.sdl);
        }
        EXPECT_GT(c.At(80, 20).r, 0.9f);  // top-right quarter
        EXPECT_LT(c.At(20, 20).r, 0.1f);
        EXPECT_LT(c.At(80, 80).r, 0.1f);
        EXPECT_LT(c.At(20, 80).r, 0.1f);
    }
}

TEST_F(UiFixture, TextIsDrawnWhereItsAlignmentSaysAndListedInTheDump) {
    Reset(270, 480);  // quarter size: a small surface, scale 0.25
    // At scale 0.25 the box is 250 x 50 pixels, spanning x 10 to 260 and y 215 to 265, and the
    // font size is 20 pixels.
    Text* t = CreateText(w, root(), "label", "HELLO", 80, Anchor::Center, {0, 0}, {1000, 200});
    t->color = {1, 0.2f, 0.2f, 1};
    Rect rect = ScreenRectOf(t->gameObject());
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        SCOPED_TRACE(int(align));
        t->alignment = align;
        // A new black surface for each alignment, so pixels of the previous pass cannot widen the
        // measured range.
        Canvas2D c(270, 480);
        {
            Renderer r(c.sdl);
            w.RenderSystems(r);
            SDL_RenderFlush(c.sdl);
        }
        // Horizontal extent of the lit (text-coloured) pixels; none outside the rectangle.
        int minX = 1000, maxX = -1, outside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 270; ++x)
                if (c.At(x, y).r > 0.5f) {
                    // Tests the middle of the pixel, so one on the border of the box is not
                    // counted as outside through rounding.
                    if (!rect.Contains({x + 0.5f, y + 0.5f})) ++outside;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        // maxX keeps its start value of -1 if nothing was lit, and the extents below would then
        // mean nothing.
        ASSERT_GE(maxX, 0) << "no text drawn";
        EXPECT_EQ(outside, 0);
        EXPECT_GT(maxX - minX, 30);  // five letters at 20 pixels
        // The text must stay narrower than half the box, or left, centre and right could not be
        // told apart.
        EXPECT_LT(maxX - minX, rect.width / 2);
        if (align == TextAlign::Left) {
            EXPECT_LT(minX - rect.x, 6);
        } else if (align == TextAlign::Right) {
            EXPECT_LT(rect.x + rect.width - maxX, 6);
        } else {
            EXPECT_NEAR((minX + maxX) / 2.0f, rect.x + rect.width / 2, 4);
        }
    }
    nlohmann::json d = w.Dump();
    bool found = false;
    for (auto& o : d["objects"])
        if (o["name"] == "label") found = o.value("text", "") == "HELLO";
    EXPECT_TRUE(found);
}

// ---------------------------------------------------------------- the automation path

namespace {

// A sprite-style button: counts its releases (the collider path of the engine's pointer events).
struct TapCounter : Component {
    // Must be set before the first tap, since OnMouseUp writes to it unchecked. The scene builder
    // does so once the status text exists.
    Text* label = nullptr;
    int taps = 0;
    void OnMouseUp() override {
        ++taps;
        label->text = "collider tapped";
    }
};

}  // namespace

TEST(UiScript, ClickByNameTapsAUiButtonAndAColliderButton) {
    World w;
    int uiClicks = 0;
    TapCounter* counter = nullptr;
    // The builder runs when the scene is loaded. The script addresses objects by their position in
    // the dump, so creation order matters: camera 0, collider button 1, canvas 2, status text 3,
    // UI button 4 and its label 5. Adding an object in between would shift the paths used below.
    w.RegisterScene("Buttons", 1, [&](World& world) {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        GameObject* sprite = world.CreateObject("ColliderButton");
        sprite->transform().localPosition = {0, -3, 0};
        sprite->AddComponent<BoxCollider2D>()->SetSize({2, 1});
        counter = sprite->AddComponent<TapCounter>();
        Canvas* canvas = CreateCanvas(world, "Canvas");
        Text* status = CreateText(world, &canvas->gameObject(), "Status", "waiting", 60,
                                  Anchor::Top, {0, -100}, {800, 100});
        counter->label = status;
        Button* b = CreateButton(world, &canvas->gameObject(), "UiButton", nullptr, "Tap me",
                                 Anchor::Center, {0, 300}, {400, 150});
        // Both buttons write to the same status text with different words, so the script can tell
        // which one was tapped.
        b->onClick.AddListener([&uiClicks, status] {
            ++uiClicks;
            status->text = "ui tapped";
        });
    });
    // Runs the builder at once, which sets counter before it is read at the end.
    w.LoadSceneNow("Buttons");

    ScriptCommands commands;
    auto parsed = commands.Parse(
        "click UiButton\n"
        "expect /objects/3/text \"ui tapped\"\n"
        "click ColliderButton\n"
        "expect /objects/3/text \"collider tapped\"\n"
        "expect /objects/5/text \"Tap me\"\n");
    // Parse returns a variant. Fatal here, because std::get would throw if it held something other
    // than the parsed lines.
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptLine>>(parsed));
    HostOptions options;
    int rc = RunHeadless(w, commands, std::get<std::vector<ScriptLine>>(parsed), options, [] {});
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(uiClicks, 1);
    EXPECT_EQ(counter->taps, 1);
    // A name nothing answers for is a script error.
    auto bad = commands.Parse("click Nobody\n");
    // The line parses, and the failure comes when it runs: the exit code is 2 where a passing
    // script gives 0.
    EXPECT_EQ(RunHeadless(w, commands, std::get<std::vector<ScriptLine>>(bad), options, [] {}), 2);
}

namespace {

// The layout check finds what a person would see cut, spilling or on top of another button,
// and nothing in a tidy layout; a full-screen cover hides what lies under it.
TEST_F(UiFixture, LayoutCheckFindsOffScreenSpillingAndOverlappingElements) {
    // A covers x 340 to 740 and y 585 to 735, well clear of the label around y = 960 and of B
    // around y = 1260.
    Button* a = CreateButton(w, root(), "A", nullptr, "", Anchor::Center, {0, 300}, {400, 150});
    CreateButton(w, root(), "B", nullptr, "", Anchor::Center, {0, -300}, {400, 150});
    Text* label = CreateText(w, root(), "Label", "SCORE", 40, Anchor::Center, {0, 0}, {600, 80});
    Frame();
    EXPECT_EQ(LayoutProblems(w, {1080, 1920}), std::vector<std::string>{});

    // Covers x 440 to 840 and y 535 to 685, so it shares x 440 to 740 and y 585 to 685 with A.
    CreateButton(w, root(), "C", nullptr, "", Anchor::Center, {100, 350}, {400, 150});
    // 1200 wide on a 1080 screen, so it sticks out by 60 on both sides.
    UIImage* logo = CreateImage(w, root(), "Logo", nullptr, Anchor::Top, {0, 0}, {1200, 300});
    label->text = "A LINE FAR TOO LONG FOR ITS BOX";
    label->fontSize = 90;
    Frame();
    auto problems = LayoutProblems(w, {1080, 1920});
    auto has = [&](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    // The exact count makes the test fail on extra findings too, and the message then prints the
    // whole list.
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
    EXPECT_TRUE(has("button 'A' at (340, 585) size 400 x 150 overlaps button 'C'"));
    EXPECT_TRUE(has("image 'Logo'") && has("is off screen"));
    EXPECT_TRUE(has("text 'Label'") && has("spills out of its box"));

    // Shrunk to its box, the label fits; a cover over everything leaves only what is above it.
    label->fitToBox = true;
    label->minFontSize = 20;
    logo->gameObject().SetActive(false);
    // Removes A, so C has no neighbour to overlap and the list must be empty before the cover is
    // tried.
    a->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(LayoutProblems(w, {1080, 1920}), std::vector<std::string>{});
    // Stands where A stood and overlaps C again. The cover comes next in sibling order and hides
    // both, and the last button lies above the cover, so its overlap with the hidden ones must not
    // be reported.
    CreateButton(w, root(), "A2", nullptr, "", Anchor::Center, {0, 300}, {400, 150});
    CreateImage(w, root(), "Cover", nullptr, Anchor::Stretch, {0, 0}, {0, 0});
    CreateButton(w, root(), "Over", nullptr, "", Anchor::Center, {0, 320}, {300, 100});
    Frame();
    EXPECT_EQ(LayoutProblems(w, {1080, 1920}), std::vector<std::string>{});
}

}  // namespace
