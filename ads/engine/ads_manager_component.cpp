#include "ads/engine/ads_manager_component.h"

#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"

namespace hexapop {

void AdsManagerComponent::Update() {
    if (facade_) facade_->Update();
}

void AdsManagerComponent::OnApplicationFocus(bool focus) {
    if (facade_) facade_->OnApplicationFocus(focus);
}

void AdsManagerComponent::DumpState(nlohmann::json& out) const {
    if (facade_) out = facade_->Dump();
}

}  // namespace hexapop
