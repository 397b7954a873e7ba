#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

// The looping fill indicator of a waiting screen: the radial-filled UI image on its own object
// grows clockwise to full in 15 steps of 0.02 s game time, empties from the other side in 15
// more, and starts again, for as long as the object is active.
class loading : public engine::Component {
public:
    float processLoading = 0;
    bool isBusy = false;
    float time = 0.02f;
    int step = 1;

    void OnEnable() override;
    void Update() override;
    // Fill to full, then turn counter-clockwise and hand over to the drain.
    engine::Routine StarLoad1();
    // Drain to empty, then turn clockwise and hand over to the fill.
    engine::Routine StarLoad2();

    const char* DumpSection() const override { return "loading"; }
    void DumpState(nlohmann::json& out) const override;

private:
    engine::UIImage* Image();
    engine::Ref<engine::UIImage> image_;
};

}  // namespace hexapop
