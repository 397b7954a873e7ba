/*
 * Ties the ad facade and its networks to a component's life: Awake builds both, the frame and
 * focus calls are forwarded, and OnDestroy or the destructor takes them down.
 */
#include "ads/engine/ads_manager_component.h"

#include <nlohmann/json.hpp>

#include "ads/ads_host.h"
#include "ads/ads_manager.h"
#include "ads/ads_release_settings.h"
#include "ads/sdk/ads_stand_in.h"

namespace hexapop {

AdsManagerComponent::AdsManagerComponent() = default;

AdsManagerComponent::~AdsManagerComponent() {
    // The facade's adapters hold on to the networks: it goes first.
    facade_.reset();
    networks_.reset();
}

void AdsManagerComponent::Awake() {
    AdsHost& host = AdsHost::Current();
    // Built first because the facade keeps a reference to the networks.
    networks_ = std::make_unique<AdsStandIn>(host, AdsReleaseSettings::Load(host).standIn);
    facade_ = std::make_unique<AdsManager>(host, *networks_);
}

void AdsManagerComponent::Update() {
    if (facade_) facade_->Update();
}

void AdsManagerComponent::OnApplicationFocus(bool focus) {
    if (facade_) facade_->OnApplicationFocus(focus);
}

void AdsManagerComponent::OnDestroy() {
    // Same order as in the destructor, which later finds both pointers empty and does nothing
    // more.
    facade_.reset();
    networks_.reset();
}

void AdsManagerComponent::DumpState(nlohmann::json& out) const {
    // Without a facade, out is left as the caller passed it.
    if (facade_) out = facade_->Dump();
}

}  // namespace hexapop
