/*
 * Snaps a scroll view's content to equal pages. Awake measures the pages and fills the table of
 * resting positions; the end of a drag turns the content's x into an index, and GoToPage clamps it
 * and moves the content at once. Pages are measured only in Awake, so children added later are not
 * counted.
 */
#include "game/horizontal_scroll.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace hexapop {

int SnapPage(float x, float pageWidth, int pages) {
    if (pages <= 0 || !(pageWidth > 0)) return -1;
    // With pages 100 wide, x = -149 gives 1.99, page 1, and x = -150 gives page 2. Pulled to x =
    // 200 it gives -1, clamped to 0.
    int page = static_cast<int>((pageWidth / 2 - x) / pageWidth);  // truncates toward zero
    return std::clamp(page, 0, pages - 1);
}

void HorizontalScroll::Awake() {
    _scrollRect = gameObject().GetComponent<engine::ScrollRect>();
    engine::ScrollRect* scroll = _scrollRect.get();
    if (!scroll) return;
    _containRectTrans = scroll->content;
    engine::RectTransform* content = _containRectTrans.get();
    if (!content) return;
    _pages = content->transform().childCount();
    _width = _pages > 0 ? content->width() / static_cast<float>(_pages) : 0.0f;
    _positions.clear();
    for (int i = 0; i < _pages; ++i) _positions.push_back({-static_cast<float>(i) * _width, 0});
}

void HorizontalScroll::OnEndDrag(const engine::PointerEventData&) {
    engine::RectTransform* content = _containRectTrans.get();
    if (!content) return;
    GoToPage(SnapPage(content->anchoredPosition.x, _width, _pages));
}

void HorizontalScroll::GoToPage(int page) {
    engine::RectTransform* content = _containRectTrans.get();
    if (!content || _pages <= 0) return;
    page = std::clamp(page, 0, _pages - 1);
    _currentPage = page;
    content->anchoredPosition = _positions[static_cast<std::size_t>(page)];
    engine::Log::Info("Current page = " + std::to_string(page));
}

void HorizontalScroll::DumpState(nlohmann::json& out) const {
    out["_currentPage"] = _currentPage;
    out["_pages"] = _pages;
}

}  // namespace hexapop
