#include "ads/sdk/ads_stand_in.h"

#include <nlohmann/json.hpp>

#include "ads/ads_release_settings.h"

namespace hexapop {
namespace {

std::unique_ptr<AdsStandIn>& Held() {
    static std::unique_ptr<AdsStandIn> held;
    return held;
}

}  // namespace

AdsStandIn::AdsStandIn(AdsHost& host, sdk::StandInSettings settings)
    : host_(host),
      settings_(settings),
      main_(std::make_unique<sdk::MainNetworkSdk>(host, screen_, settings_)),
      backup_(std::make_unique<sdk::BackupNetworkSdk>(host, screen_, settings_)) {}

AdsStandIn& AdsStandIn::Instance() {
    auto& held = Held();
    if (!held) {
        AdsHost& host = AdsHost::Current();
        held = std::make_unique<AdsStandIn>(host, AdsReleaseSettings::Load(host).standIn);
    }
    return *held;
}

bool AdsStandIn::Exists() {
    return Held() != nullptr;
}

void AdsStandIn::Shutdown() {
    Held().reset();
}

bool AdsStandIn::SetOption(std::string_view name, std::string_view value) {
    return Instance().settings_.SetOption(name, value);
}

bool AdsStandIn::CloseAdOnScreen() {
    AdsStandIn& s = Instance();
    return s.screen_.Close(s.settings_.result);
}

void AdsStandIn::Update() {
    main_->Advance();
    backup_->Advance();
    screen_.Tick(host_.RealTime());
    for (bool focused : screen_.TakeFocusChanges()) host_.SendFocus(focused);
}

nlohmann::json AdsStandIn::Dump() const {
    nlohmann::json out;
    out["onScreen"] = screen_.OnScreen() ? sdk::ToJson(*screen_.OnScreen()) : nlohmann::json();
    auto banner = main_->VisibleBanner();
    out["banner"] = banner ? sdk::ToJson(*banner) : nlohmann::json();
    out["settings"] = {
        {"mainFill", settings_.mainFill},     {"backupFill", settings_.backupFill},
        {"latency", settings_.latency},       {"failureRate", settings_.failureRate},
        {"showLength", settings_.showLength}, {"result", sdk::ShowOutcomeName(settings_.result)}};
    return out;
}

}  // namespace hexapop
