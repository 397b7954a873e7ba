/*
 * Links dot buttons to a HorizontalScroll both ways: a press turns the page, and Update colours
 * the dots from the scroll's current page. The press sets no colour itself, so drags and presses
 * light the dots alike.
 */
#include "game/page_dots.h"

#include <nlohmann/json.hpp>

#include "game/horizontal_scroll.h"
#include "platform/core/object.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

void PageDots::Start() {
    engine::Ref<PageDots> self(this);
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (engine::Button* dot = dots[i].get())
            dot->onClick.AddListener([self, page = static_cast<int>(i)] {
                if (PageDots* d = self.get())
                    if (HorizontalScroll* s = d->scroll.get()) s->GoToPage(page);
            });
}

void PageDots::Update() {
    HorizontalScroll* s = scroll.get();
    // -1 matches no dot, so without a scroll all are dim.
    lit_ = s ? s->_currentPage : -1;
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (engine::Button* dot = dots[i].get())
            if (auto* image = dot->gameObject().GetComponent<engine::UIImage>())
                image->color = static_cast<int>(i) == lit_ ? litColor : dimColor;
}

void PageDots::DumpState(nlohmann::json& out) const {
    out["count"] = dots.size();
    out["lit"] = lit_;
}

}  // namespace hexapop
