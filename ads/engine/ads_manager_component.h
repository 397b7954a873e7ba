#pragma once

#include "platform/core/component.h"

namespace hexapop {

class AdsManager;

// The facade's place in the engine: a component on the persistent "AdsManager" object that
// runs the facade's per-frame work, passes focus changes on and fills the dump's "ads" section.
class AdsManagerComponent final : public engine::Component {
public:
    explicit AdsManagerComponent(AdsManager& facade) : facade_(&facade) {}

    void Update() override;
    void OnApplicationFocus(bool focus) override;
    const char* DumpSection() const override { return "ads"; }
    void DumpState(nlohmann::json& out) const override;
    // The facade went away before the object (tests, quit).
    void Detach() { facade_ = nullptr; }

private:
    AdsManager* facade_;
};

}  // namespace hexapop
