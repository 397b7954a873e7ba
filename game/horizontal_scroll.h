#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace hexapop {

// The page a pager snaps to when a drag ends with the content at anchored x `x`: the nearest
// page, exactly half a page going to the next, clamped to 0 .. pages - 1; -1 with no pages.
int SnapPage(float x, float pageWidth, int pages);

// Turns a horizontal scroll view into a row of equal pages: when a drag ends, the content jumps
// to the nearest page. Sits on the scroll view's object; the content's children are the pages.
class HorizontalScroll : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::RectTransform> _containRectTrans;
    int _pages = 0;
    float _width = 0;
    std::vector<engine::Vec2> _positions;
    int _currentPage = 0;

    // Turns to `page` (clamped to the pages there are), as the end of a drag does.
    void GoToPage(int page);

    void Awake() override;
    void OnBeginDrag(const engine::PointerEventData&) override {}
    void OnDrag(const engine::PointerEventData&) override {}
    void OnEndDrag(const engine::PointerEventData& data) override;

    const char* DumpSection() const override { return "scroll"; }
    void DumpState(nlohmann::json& out) const override;
};

}  // namespace hexapop
