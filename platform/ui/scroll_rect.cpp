#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/ui_layout.h"

namespace engine {

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c) return;
    startContent_ = c->anchoredPosition;
    // From where the press began, so the content stays under the finger (the drag threshold
    // is not lost).
    startPointer_ = data.pressPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content.get();
    if (!c) return;
    // Pointer movement in the reference pixels of the content's parent (y up).
    const Transform* parent = c->transform().parent();
    UiLayout pl = parent ? LayoutOf(parent->gameObject()) : UiLayout{};
    if (!pl.canvas || pl.scale.x <= 0 || pl.scale.y <= 0) return;
    Vec2 moved = data.position - startPointer_;
    Vec2 pos = c->anchoredPosition;
    if (horizontal) pos.x = startContent_.x + moved.x / pl.scale.x;
    if (vertical) pos.y = startContent_.y - moved.y / pl.scale.y;
    c->anchoredPosition = pos;
    if (movementType == ScrollMovement::Clamped) {
        // Keep the content over the viewport: no gap at either end along a moving axis.
        ScreenRect view = LayoutOf(gameObject()).rect;
        ScreenRect r = LayoutOf(c->gameObject()).rect;
        auto fix = [](float lo, float len, float vlo, float vlen) {
            if (len <= vlen) return vlo - lo;  // smaller than the view: pinned to its start
            if (lo > vlo) return vlo - lo;
            if (lo + len < vlo + vlen) return vlo + vlen - (lo + len);
            return 0.0f;
        };
        if (horizontal) c->anchoredPosition.x += fix(r.x, r.width, view.x, view.width) / pl.scale.x;
        if (vertical) c->anchoredPosition.y -= fix(r.y, r.height, view.y, view.height) / pl.scale.y;
    }
    onValueChanged.Invoke(c->anchoredPosition);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {}

}  // namespace engine
