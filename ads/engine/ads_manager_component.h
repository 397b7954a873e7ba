#pragma once

#include <memory>

#include "platform/core/component.h"

namespace hexapop {

class AdsManager;
class AdsStandIn;

// The ad subsystem's place in the engine: a component on the persistent "AdsManager" object
// that owns the stand-in networks and the facade (made when it wakes, with the installed host
// and the release settings), runs the facade's per-frame work, passes focus changes on and
// fills the dump's "ads" section.
class AdsManagerComponent final : public engine::Component {
public:
    AdsManagerComponent();
    ~AdsManagerComponent() override;

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnDestroy() override;
    const char* DumpSection() const override { return "ads"; }
    void DumpState(nlohmann::json& out) const override;

private:
    std::unique_ptr<AdsStandIn> networks_;
    std::unique_ptr<AdsManager> facade_;
};

}  // namespace hexapop
