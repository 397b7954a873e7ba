#pragma once

#include "platform/core/handle.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

namespace engine {

// How far a scroll view lets its content move.
enum class ScrollMovement { Unrestricted, Clamped };

// A scroll view: its own rectangle is the viewport, `content` is a child rectangle (its children
// are the pages or items) moved by dragging. Dragging changes the content's `anchoredPosition`
// by the pointer movement in reference pixels, along x when `horizontal`, along y when
// `vertical`; no inertia. Clamped movement keeps the content covering the viewport. Other
// components on the same object that implement the drag interfaces receive the same begin-drag,
// drag and end-drag events (a pager snaps on end-drag).
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    ScrollMovement movementType = ScrollMovement::Unrestricted;
    UIEvent<Vec2> onValueChanged;  // content anchored position after a drag step

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    Vec2 startContent_;
    Vec2 startPointer_;
};

}  // namespace engine
