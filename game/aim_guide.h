#pragma once

#include <cstddef>
#include <vector>

#include "board/landing.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/sprite.h"

namespace hexapop {

// The aim guide: while a shot can be aimed, a dotted path from the launcher along the shot the
// board predicts, through its wall bounces to the first ball it would touch, and a faint ghost of
// the launcher's ball in the cell it would take. Off when the stored "AimGuide" is 0.
class AimGuide : public engine::Component {
public:
    engine::SpriteRef Dot;      // one dot of the path
    float Spacing = 0.3f;       // world units between dots
    float DotSize = 0.12f;      // a dot's width in world units
    int DotOrder = 3;           // over the background, under the launcher and its neighbours
    int GhostOrder = 9;         // just under the balls
    std::size_t MaxDots = 160;  // a path that touches nothing is shown this far

    // Whether the switch is on: "AimGuide" absent or anything but 0.
    static bool Enabled();

    void Awake() override;
    void Update() override;
    const char* DumpSection() const override { return "aimGuide"; }
    void DumpState(nlohmann::json& out) const override;

private:
    void Hide();
    void Show(const ShotForecast& forecast, const engine::SpriteRef& ball);
    engine::GameObject* DotObject(std::size_t index);

    std::vector<engine::Ref<engine::GameObject>> dots_;
    engine::Ref<engine::GameObject> ghost_;
    std::size_t shownDots_ = 0;
    bool shown_ = false;
    ShotForecast forecast_;
};

}  // namespace hexapop
