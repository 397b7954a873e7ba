#include <fstream>
#include <sstream>

#include "ads/ads_release_settings.h"
#include "tests/ads/ads_fixture.h"

namespace hexapop::testing {
namespace {

// The shipped release settings: a desktop run's stand-in networks never fill, so every panel
// passes through the facade, which calls back at once; headless runs and --ads-demo keep the
// stand-ins filling as before.
class DesktopAdsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        std::ifstream in(std::string(HEXAPOP_ASSETS_DIR) + "/settings.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty());
        host.texts["settings"] = text.str();
    }
    void TearDown() override {
        AdsReleaseSettings::SetDesktopRun(false);
        AdsTest::TearDown();
    }
    void Frames(double seconds) {
        Run(seconds, [this] { Facade().Update(); });
    }
};

TEST_F(DesktopAdsTest, DesktopRunHasNoFillAndCallsBackAtOnce) {
    AdsReleaseSettings::SetDesktopRun(true);
    AdsReleaseSettings release = AdsReleaseSettings::Load(host);
    EXPECT_EQ(release.standIn.mainFill, 0.0);
    EXPECT_EQ(release.standIn.backupFill, 0.0);

    AdsManager& ads = Facade();
    Frames(600);  // ten minutes of loads on the retry table
    EXPECT_FALSE(ads.HasInterstitial());
    int calls = 0;
    ads.ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ads.isAdShowing());
    EXPECT_FALSE(Networks().OnScreen().has_value());
    // The retry table spaces the failed loads out: a handful, not a storm.
    int interstitialLoads = ads.Dump()["requests"]["main"]["Interstitial"].get<int>();
    EXPECT_GT(interstitialLoads, 1);
    EXPECT_LT(interstitialLoads, 20);
}

TEST_F(DesktopAdsTest, HeadlessAndTheDemoKeepTheStandInsFilling) {
    AdsReleaseSettings release = AdsReleaseSettings::Load(host);
    EXPECT_EQ(release.standIn.mainFill, 1.0);
    EXPECT_EQ(release.standIn.backupFill, 1.0);

    AdsManager& ads = Facade();
    Frames(5);
    EXPECT_TRUE(ads.HasInterstitial());
    int calls = 0;
    ads.ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ads.isAdShowing());
}

}  // namespace
}  // namespace hexapop::testing
