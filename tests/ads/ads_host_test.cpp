// The installed host is held weakly: one that goes away while installed is never reached again.
#include <gtest/gtest.h>

#include <optional>

#include "ads/ads_host.h"
#include "tests/ads/fake_ads_host.h"

namespace hexapop::testing {
namespace {

TEST(AdsHostTest, AHostGoneWhileInstalledReadsAsTheEmptyOne) {
    FakeAdsHost kept;
    kept.texts["Ads/AdsConfig"] = "{}";
    {
        FakeAdsHost shortLived;
        AdsHost::Install(&shortLived);
        EXPECT_EQ(&AdsHost::Current(), &shortLived);
    }
    EXPECT_EQ(AdsHost::Current().LoadText("Ads/AdsConfig"), std::nullopt);
    // Installing replaces whatever was installed; nullptr goes back to the empty host.
    AdsHost::Install(&kept);
    EXPECT_EQ(AdsHost::Current().LoadText("Ads/AdsConfig"), std::optional<std::string>("{}"));
    AdsHost::Install(nullptr);
    EXPECT_EQ(AdsHost::Current().LoadText("Ads/AdsConfig"), std::nullopt);
}

}  // namespace
}  // namespace hexapop::testing
