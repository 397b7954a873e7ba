#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/button.h"

namespace hexapop {

class HorizontalScroll;

// A row of dots under a paged scroll view, one per page: the current page's dot is lit, and a
// click on a dot turns to its page (as a drag does).
class PageDots : public engine::Component {
public:
    engine::Ref<HorizontalScroll> scroll;
    std::vector<engine::Ref<engine::Button>> dots;  // page order
    engine::Color litColor{1, 0.85f, 0.25f, 1};
    engine::Color dimColor{1, 1, 1, 0.45f};

    void Start() override;
    void Update() override;
    const char* DumpSection() const override { return "pageDots"; }
    void DumpState(nlohmann::json& out) const override;

private:
    int lit_ = -1;
};

}  // namespace hexapop
