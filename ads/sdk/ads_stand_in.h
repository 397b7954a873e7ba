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

namespace hexapop {

// The two stand-in ad networks of this platform and the screen they share, with the settings
// that script commands change. Update runs once per frame on the main thread before the
// adapters drain their queues.
class AdsStandIn {
public:
    AdsStandIn(AdsHost& host, sdk::StandInSettings settings);

    // The process's stand-in, made on first use from the current host and the release settings.
    static AdsStandIn& Instance();
    static bool Exists();
    // Drops the process's stand-in (tests, quit). The facade must be gone first.
    static void Shutdown();

    // Script commands: "set ads.main.fill 0..1", "set ads.backup.fill 0..1", "set ads.latency S",
    // "set ads.result finished|skipped|failed" (also "ads.failureRate", "ads.showLength").
    // False for an unknown name or a bad value.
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
    AdsHost& host_;
    sdk::StandInSettings settings_;
    sdk::AdScreen screen_;
    std::unique_ptr<sdk::MainNetworkSdk> main_;
    std::unique_ptr<sdk::BackupNetworkSdk> backup_;
};

}  // namespace hexapop
