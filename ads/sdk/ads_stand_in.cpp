/*
 * Joins the two networks to one screen and one settings object, and makes them reachable through a
 * single registered instance. Update lets both networks deliver due events, then moves the
 * countdown, then reports focus changes, so an ad opened or closed earlier in the frame is
 * reported in that same frame.
 */
#include "ads/sdk/ads_stand_in.h"

#include <nlohmann/json.hpp>

namespace hexapop {
engine::OneInstance<AdsStandIn, engine::SecondInstance::StayInert> AdsStandIn::instance_;

// The networks are given the members screen_ and settings_, which are declared before them and so
// are built earlier and destroyed later.
AdsStandIn::AdsStandIn(AdsHost& host, sdk::StandInSettings settings)
    : host_(host),
      settings_(settings),
      main_(std::make_unique<sdk::MainNetworkSdk>(host, screen_, settings_)),
      backup_(std::make_unique<sdk::BackupNetworkSdk>(host, screen_, settings_)) {
    instance_.Claim(this, "AdsStandIn");
}

AdsStandIn::~AdsStandIn() {
    instance_.Release(this);
}

bool AdsStandIn::SetOption(std::string_view name, std::string_view value) {
    AdsStandIn* s = Instance();
    return s && s->settings_.SetOption(name, value);
}

bool AdsStandIn::CloseAdOnScreen() {
    AdsStandIn* s = Instance();
    return s && s->screen_.Close(s->settings_.result);
}

void AdsStandIn::Update() {
    main_->Advance();
    backup_->Advance();
    screen_.Tick(host_.RealTime());
    // The queue was emptied into a copy, so changes caused by a focus handler wait for the next
    // Update.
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
