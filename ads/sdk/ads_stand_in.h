#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "ads/ads_host.h"
#include "ads/sdk/ad_screen.h"
#include "ads/sdk/backup_network_sdk.h"
#include "ads/sdk/main_network_sdk.h"
#include "ads/sdk/stand_in_settings.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"

namespace hexapop {

// The two stand-in ad networks of this platform and the screen they share, with the settings
// that script commands change. Update runs once per frame on the main thread before the
// adapters drain their queues.
class AdsStandIn {
public:
    // Made where the app installs its ad subsystem, and the one the script commands and the
    // overlay reach while it lives (a second one made meanwhile is not).
    AdsStandIn(AdsHost& host, sdk::StandInSettings settings);
    ~AdsStandIn();
    AdsStandIn(const AdsStandIn&) = delete;
    AdsStandIn& operator=(const AdsStandIn&) = delete;

    // The app's stand-in, or none.
    static AdsStandIn* Instance() { return instance_.get(); }
    static bool Exists() { return Instance() != nullptr; }
    const engine::LifeToken& Life() const { return life_; }

    // Script commands on the app's stand-in: "set ads.main.fill 0..1", "set ads.backup.fill
    // 0..1", "set ads.latency S", "set ads.result finished|skipped|failed" (also
    // "ads.failureRate", "ads.showLength"). False for an unknown name, a bad value or no stand-in.
    static bool SetOption(std::string_view name, std::string_view value);
    // "adclose": closes the ad on screen now, ending it with the "ads.result" setting.
    // False when no ad is on screen.
    static bool CloseAdOnScreen();

    // Per frame: events due are delivered from the SDK threads, the countdown moves on, and
    // focus changes reach the game.
    void Update();

    sdk::MainNetworkSdk& Main() { return *main_; }
    sdk::BackupNetworkSdk& Backup() { return *backup_; }
    sdk::AdScreen& Screen() { return screen_; }
    sdk::StandInSettings& Settings() { return settings_; }
    // The full-screen ad the renderer draws over the game, and the banner strip.
    const std::optional<sdk::AdOverlay>& OnScreen() const { return screen_.OnScreen(); }
    std::optional<sdk::BannerStrip> Banner() const { return main_->VisibleBanner(); }
    nlohmann::json Dump() const;

private:
    static engine::OneInstance<AdsStandIn, engine::SecondInstance::StayInert> instance_;
    engine::LifeToken life_ = std::make_shared<const bool>(true);
    AdsHost& host_;
    sdk::StandInSettings settings_;
    sdk::AdScreen screen_;
    std::unique_ptr<sdk::MainNetworkSdk> main_;
    std::unique_ptr<sdk::BackupNetworkSdk> backup_;
};

}  // namespace hexapop
