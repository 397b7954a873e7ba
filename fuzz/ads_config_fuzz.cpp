// The ads configuration asset on any text: read as the loader reads it, every accessor answers
// on both platforms.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ads_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json asset =
        nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (asset.is_discarded() || !asset.is_object()) return 0;
    hexapop::AdsConfig config = hexapop::AdsConfig::FromJson(asset);
    std::string all = config.AppID_Android() + config.AppID_iOS() + config.BannerID() +
                      config.InterstitialID() + config.RewardID() + config.BackupAppID();
    (void)all;
    (void)config.UseBannerAd();
    (void)config.ShowBannerOnBottom();
    return 0;
}
