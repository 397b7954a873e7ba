#pragma once

namespace hexapop::sdk {

// The identifiers the main network publishes for testing: loads with them always serve test ads
// and never count as real traffic.
struct MainNetworkTestIds {
    static constexpr const char* AppAndroid = "mainnet-test-app-android-0000000001";
    static constexpr const char* AppIOS = "mainnet-test-app-ios-0000000002";
    static constexpr const char* BannerAndroid = "mainnet-test-banner-android-1000000001";
    static constexpr const char* BannerIOS = "mainnet-test-banner-ios-1000000002";
    static constexpr const char* InterstitialAndroid =
        "mainnet-test-interstitial-android-2000000001";
    static constexpr const char* InterstitialIOS = "mainnet-test-interstitial-ios-2000000002";
    static constexpr const char* RewardedAndroid = "mainnet-test-rewarded-android-3000000001";
    static constexpr const char* RewardedIOS = "mainnet-test-rewarded-ios-3000000002";
};

}  // namespace hexapop::sdk
