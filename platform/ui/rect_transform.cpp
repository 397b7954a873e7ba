/*
 * Turns anchored UI rectangles into screen pixels by recursing up the object tree. LayoutOf climbs
 * to the root canvas, which supplies the first rectangle and scale, and on the way back
 * ChildLayout resolves each object against its parent's result. ReferenceSize makes a similar
 * climb for sizes but leaves local scales out. No result is stored here, so a query follows the
 * current fields and costs a walk up the ancestors.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"

namespace engine {
namespace {

Vec2 PresetPoint(Anchor a) {
    switch (a) {
        case Anchor::TopLeft:
            return {0, 1};
        case Anchor::Top:
            return {0.5f, 1};
        case Anchor::TopRight:
            return {1, 1};
        case Anchor::Left:
            return {0, 0.5f};
        case Anchor::Center:
            return {0.5f, 0.5f};
        case Anchor::Right:
            return {1, 0.5f};
        case Anchor::BottomLeft:
            return {0, 0};
        case Anchor::Bottom:
            return {0.5f, 0};
        case Anchor::BottomRight:
            return {1, 0};
        case Anchor::Stretch:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

}  // namespace

void RectTransform::SetAnchor(Anchor preset) {
    if (preset == Anchor::Stretch) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
        return;
    }
    // Anchor and pivot share the point, so an offset is measured between matching spots: TopRight
    // with {-20, -20} puts the element's top-right corner 20 units in from the parent's.
    anchorMin = anchorMax = pivot = PresetPoint(preset);
}

void RectTransform::Set(Anchor preset, Vec2 offset, Vec2 sz) {
    SetAnchor(preset);
    anchoredPosition = offset;
    // Under Stretch the size is added to the parent's, so {-40, 0} leaves 20 free on each side.
    if (preset != Anchor::Stretch || sz.x != 0 || sz.y != 0) sizeDelta = sz;
}

bool IsRootCanvas(const GameObject& o) {
    if (!o.GetComponent<Canvas>()) return false;
    // A canvas nested under another one is not a root; LayoutOf places it like any other child.
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

namespace {

// Size in reference pixels, ignoring every scale: what layouts are written in.
Vec2 ReferenceSize(const GameObject& o) {
    if (IsRootCanvas(o)) {
        const auto* c = o.GetComponent<Canvas>();
        float f = c->scaleFactor();
        return f > 0 ? Vec2{float(Screen::width()) / f, float(Screen::height()) / f} : Vec2{};
    }
    const Transform* parent = o.transform().parent();
    Vec2 ps = parent ? ReferenceSize(parent->gameObject()) : Vec2{};
    const auto* rt = o.GetComponent<RectTransform>();
    if (!rt) return ps;
    // Equal anchors cancel the parent term and leave sizeDelta as the size; anchors 0 to 1 under a
    // 1080 wide parent with sizeDelta -40 give 1040.
    return {(rt->anchorMax.x - rt->anchorMin.x) * ps.x + rt->sizeDelta.x,
            (rt->anchorMax.y - rt->anchorMin.y) * ps.y + rt->sizeDelta.y};
}

}  // namespace

Vec2 RectTransform::size() const {
    return ReferenceSize(gameObject());
}

ScreenRect RectTransform::screenRect() const {
    return LayoutOf(gameObject()).rect;
}

Canvas* RectTransform::canvas() const {
    return LayoutOf(gameObject()).canvas;
}

ScreenRect ScreenRectOf(const GameObject& object) {
    return LayoutOf(object).rect;
}

UiLayout CanvasLayout(Canvas& canvas) {
    UiLayout l;
    l.canvas = &canvas;
    l.rect = canvas.screenRect();
    l.canvasScale = canvas.scaleFactor();
    l.scale = {l.canvasScale, l.canvasScale};
    return l;
}

UiLayout ChildLayout(const UiLayout& parent, const GameObject& child) {
    return ChildLayout(parent, child, child.GetComponent<RectTransform>());
}

UiLayout ChildLayout(const UiLayout& parent, const GameObject& child, const RectTransform* rt) {
    UiLayout l = parent;
    if (!rt) return l;  // a plain object passes its parent's rectangle through
    const Rect& p = parent.rect;
    // Anchors count up from the parent's bottom edge while screen y grows down, so they are
    // subtracted from it.
    float bottom = p.y + p.height;
    float ax0 = p.x + rt->anchorMin.x * p.width, ax1 = p.x + rt->anchorMax.x * p.width;
    float ay0 = bottom - rt->anchorMin.y * p.height, ay1 = bottom - rt->anchorMax.y * p.height;
    float w = (ax1 - ax0) + rt->sizeDelta.x * parent.scale.x;
    float h = (ay0 - ay1) + rt->sizeDelta.y * parent.scale.y;
    float pivotX = ax0 + (ax1 - ax0) * rt->pivot.x + rt->anchoredPosition.x * parent.scale.x;
    float pivotY = ay0 - (ay0 - ay1) * rt->pivot.y - rt->anchoredPosition.y * parent.scale.y;
    Vec3 ls = child.transform().localScale;
    float kx = std::fabs(ls.x), ky = std::fabs(ls.y);
    w *= kx;
    h *= ky;
    // The pivot was placed before the local scale, so scaling leaves it fixed: with pivotX 200 and
    // pivot 0.5, doubling w from 100 to 200 moves the left edge from 150 to 100. Pivot y counts
    // from the bottom, hence 1 - pivot.y from the top.
    l.rect = {pivotX - rt->pivot.x * w, pivotY - (1 - rt->pivot.y) * h, w, h};
    l.scale = {parent.scale.x * kx, parent.scale.y * ky};
    return l;
}

UiLayout LayoutOf(const GameObject& object) {
    if (IsRootCanvas(object)) return CanvasLayout(*object.GetComponent<Canvas>());
    const Transform* parent = object.transform().parent();
    if (!parent) return {};
    UiLayout pl = LayoutOf(parent->gameObject());
    if (!pl.canvas) return {};
    return ChildLayout(pl, object);
}

}  // namespace engine
