/*
 * Checks how the ad configuration is read from JSON: its defaults, the choice of ids by platform
 * and test mode, a missing asset, and wrongly typed values. Most cases feed AdsConfig::FromJson
 * directly, while those about loading go through AdsConfig::Instance, which keeps what it has
 * loaded until Unload. One case reads the shipped asset and its schema from disk and compares
 * their field names with a list written out here, so adding or renaming a field means changing all
 * three together.
 */
#include <fstream>
#include <set>
#include <sstream>

#include "ads/sdk/main_network_test_ids.h"
#include "tests/ads/ads_fixture.h"

namespace hexapop::testing {
namespace {

using Ids = sdk::MainNetworkTestIds;

// A missing file reads as empty text, and with exceptions off that parses to a discarded value
// rather than throwing. Callers therefore assert is_object() before using the result.
nlohmann::json ReadAsset(const std::string& name) {
    std::ifstream in(std::string(HEXAPOP_ASSETS_DIR) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str(), nullptr, false);
}

// Every id is different, so a mix-up of platform side or ad format shows in the comparison. Tests
// that alter a key work on a copy.
const nlohmann::json kConfigured = {{"UseTestID", false},
                                    {"appID_android", "app-a"},
                                    {"appID_iOS", "app-i"},
                                    {"bannerID_android", "banner-a"},
                                    {"bannerID_iOS", "banner-i"},
                                    {"interstitialID_android", "int-a"},
                                    {"interstitialID_iOS", "int-i"},
                                    {"rewardID_android", "rew-a"},
                                    {"rewardID_iOS", "rew-i"},
                                    {"backupAppID_android", "7000001"},
                                    {"backupAppID_iOS", "7000002"}};

using ConfigTest = AdsTest;

// An empty object leaves each field at its default: the ad formats and the backup are on, logging
// and test ids off, and the ids empty.
TEST_F(ConfigTest, DefaultsBeforeTheAssetsValues) {
    AdsConfig c = AdsConfig::FromJson(nlohmann::json::object());
    EXPECT_FALSE(c.EnableLog);
    EXPECT_FALSE(c.UseTestID);
    EXPECT_TRUE(c.RequestOnLoadFailed);
    EXPECT_TRUE(c.UseBannerAd());
    EXPECT_EQ(c.BannerSize, BannerSize::SmartBanner);
    EXPECT_TRUE(c.AutoShowBanner());
    EXPECT_TRUE(c.ShowBannerOnBottom());
    EXPECT_TRUE(c.UseInterstitialAd());
    EXPECT_TRUE(c.UseRewardAd());
    EXPECT_TRUE(c.UseAdsBackup);
    EXPECT_EQ(c.BackupAppID(), "");
    EXPECT_EQ(c.BannerID(), "");
}

// Every platform side resolves its own ids; the Windows editor reads as Android.
TEST_F(ConfigTest, PlatformSidesAndTestIds) {
    // Expected ids for one platform with test mode on or off.
    struct Case {
        AdsPlatform platform;
        bool test;
        std::string app, banner, inter, reward, backup;
    };
    // Desktop resolves to the iOS side, unlike the Windows editor. The backup id is the same with
    // test mode on, since UseTestID swaps only the main network's ids.
    const Case cases[] = {
        {AdsPlatform::Android, false, "app-a", "banner-a", "int-a", "rew-a", "7000001"},
        {AdsPlatform::WindowsEditor, false, "app-a", "banner-a", "int-a", "rew-a", "7000001"},
        {AdsPlatform::IPhone, false, "app-i", "banner-i", "int-i", "rew-i", "7000002"},
        {AdsPlatform::Desktop, false, "app-i", "banner-i", "int-i", "rew-i", "7000002"},
        {AdsPlatform::Android, true, Ids::AppAndroid, Ids::BannerAndroid, Ids::InterstitialAndroid,
         Ids::RewardedAndroid, "7000001"},
        {AdsPlatform::WindowsEditor, true, Ids::AppAndroid, Ids::BannerAndroid,
         Ids::InterstitialAndroid, Ids::RewardedAndroid, "7000001"},
        {AdsPlatform::Desktop, true, Ids::AppIOS, Ids::BannerIOS, Ids::InterstitialIOS,
         Ids::RewardedIOS, "7000002"},
    };
    for (const Case& c : cases) {
        host.platform = c.platform;
        nlohmann::json j = kConfigured;
        j["UseTestID"] = c.test;
        AdsConfig config = AdsConfig::FromJson(j);
        // Packs both inputs into one number for the failure text: the platform's value times ten,
        // plus 1 in test mode, so platform 2 with test ids would read 21.
        SCOPED_TRACE(int(c.platform) * 10 + c.test);
        EXPECT_EQ(config.AppID(), c.app);
        EXPECT_EQ(config.BannerID(), c.banner);
        EXPECT_EQ(config.InterstitialID(), c.inter);
        EXPECT_EQ(config.RewardID(), c.reward);
        EXPECT_EQ(config.BackupAppID(), c.backup);
    }
}

// The switch for a format outranks UseTestID: a disabled format yields an empty id. The app id
// belongs to no format and so still gives the test value.
TEST_F(ConfigTest, TestIdsEvenWithNothingConfiguredButNeverForAFormatSwitchedOff) {
    // The platform is not set here, so the expected Android ids rest on the host's initial
    // platform resolving to that side. The reward id appears because the formats are on by
    // default.
    AdsConfig bare = AdsConfig::FromJson({{"UseTestID", true}});
    EXPECT_EQ(bare.AppID(), Ids::AppAndroid);
    EXPECT_EQ(bare.RewardID(), Ids::RewardedAndroid);
    nlohmann::json off = kConfigured;
    off["UseTestID"] = true;
    off["useBannerAd"] = false;
    off["useInterstitialAd"] = false;
    off["useRewardVideoAd"] = false;
    AdsConfig c = AdsConfig::FromJson(off);
    EXPECT_EQ(c.BannerID(), "");
    EXPECT_EQ(c.InterstitialID(), "");
    EXPECT_EQ(c.RewardID(), "");
    EXPECT_EQ(c.AppID(), Ids::AppAndroid);
}

TEST_F(ConfigTest, MissingAssetLogsOnEveryAccessAndReadsAsSwitchedOff) {
    host.texts.erase("Ads/AdsConfig");
    // Drops any instance held so far; otherwise Instance() would return it and not notice that the
    // text is gone.
    AdsConfig::Unload();
    const std::string line = "[Ads] AdsConfig file not found at Resources/Ads/AdsConfig";
    EXPECT_EQ(AdsConfig::Instance(), nullptr);
    EXPECT_EQ(AdsConfig::Instance(), nullptr);
    // A failed load is not remembered: two calls try twice and log twice. The count is taken
    // before InstanceOrOff is called, so that call cannot influence it.
    EXPECT_EQ(engine::Log::Count(line), 2u);
    EXPECT_TRUE(Logged("[error] " + line));
    // Not the same as parsing an empty object, whose defaults leave the formats and the backup on;
    // here everything checked must be off.
    const AdsConfig& off = AdsConfig::InstanceOrOff();
    EXPECT_FALSE(off.UseBannerAd() || off.UseInterstitialAd() || off.UseRewardAd());
    EXPECT_FALSE(off.UseAdsBackup);
    // Once it is there it is held for good.
    SetConfig({{"EnableLog", false}});
    AdsConfig* loaded = AdsConfig::Instance();
    ASSERT_NE(loaded, nullptr);
    host.texts.erase("Ads/AdsConfig");
    // The source text has been erased again, yet the same pointer comes back, so the held instance
    // is used without another read.
    EXPECT_EQ(AdsConfig::Instance(), loaded);
}

// The shipped asset, its schema and the record agree on the fields; the schema keeps the
// editor's section titles and descriptions.
TEST_F(ConfigTest, ShippedAssetAndSchemaCoverEveryField) {
    nlohmann::json asset = ReadAsset("Ads/AdsConfig.json");
    nlohmann::json schema = ReadAsset("Ads/AdsConfig.schema.json");
    ASSERT_TRUE(asset.is_object());
    ASSERT_TRUE(schema.is_object());
    // The reference list for both comparisons below. Sets ignore order, so only a missing or an
    // extra name fails.
    const std::set<std::string> fields = {"EnableLog",
                                          "UseTestID",
                                          "RequestOnLoadFailed",
                                          "appID_android",
                                          "appID_iOS",
                                          "useBannerAd",
                                          "bannerID_android",
                                          "bannerID_iOS",
                                          "BannerSize",
                                          "autoShowBanner",
                                          "showBannerOnBottom",
                                          "useInterstitialAd",
                                          "interstitialID_android",
                                          "interstitialID_iOS",
                                          "useRewardVideoAd",
                                          "rewardID_android",
                                          "rewardID_iOS",
                                          "UseAdsBackup",
                                          "backupAppID_android",
                                          "backupAppID_iOS"};
    std::set<std::string> inSchema, inAsset;
    // The "$schema" key is a pointer for editors and not a configuration field, so both loops skip
    // it.
    for (auto& [k, v] : schema["properties"].items())
        if (k != "$schema") inSchema.insert(k);
    for (auto& [k, v] : asset.items())
        if (k != "$schema") inAsset.insert(k);
    EXPECT_EQ(inSchema, fields);
    EXPECT_EQ(inAsset, fields);
    // Looking up a missing key in this non-const object gives null, so a lost title or description
    // fails its comparison instead of ending the test.
    auto& p = schema["properties"];
    EXPECT_EQ(p["RequestOnLoadFailed"]["title"], "Retry to request?");
    EXPECT_EQ(p["appID_android"]["title"], "App id");
    EXPECT_EQ(p["useBannerAd"]["title"], "Banner");
    EXPECT_EQ(p["useInterstitialAd"]["title"], "Interstitial");
    EXPECT_EQ(p["useRewardVideoAd"]["title"], "RewardVideo");
    EXPECT_EQ(p["UseAdsBackup"]["title"], "ADS BACKUP");
    EXPECT_EQ(p["UseTestID"]["description"], "if enableTest, you no need to fill any id.");
    EXPECT_EQ(p["RequestOnLoadFailed"]["description"],
              "By default, when the ad request failed, it will retry to request with the "
              "increasing delay time.\nIf disable this, it will not retry any one until the "
              "method `Show` be called.");
    EXPECT_EQ(p["autoShowBanner"]["description"],
              "Set to false if you want to call method 'ShowBanner' normaly");
    EXPECT_EQ(p["showBannerOnBottom"]["description"],
              "Set to false if you want to show banner on top");
    // The shipped values are read as they stand.
    host.texts["Ads/AdsConfig"] = asset.dump();
    // Needed for Instance() to read the text just replaced instead of returning a configuration
    // loaded earlier.
    AdsConfig::Unload();
    ASSERT_NE(AdsConfig::Instance(), nullptr);
    // Compared with the asset's own value, so shipping with logging on or off passes alike.
    EXPECT_EQ(AdsConfig::Instance()->EnableLog, asset["EnableLog"].get<bool>());
}

// A text for a switch, a text for the banner size and a number for an id: each is ignored on its
// own, and parsing goes on with the defaults.
TEST_F(ConfigTest, WrongTypesKeepTheDefault) {
    AdsConfig c =
        AdsConfig::FromJson({{"useBannerAd", "yes"}, {"BannerSize", "big"}, {"appID_android", 5}});
    EXPECT_TRUE(c.UseBannerAd());
    EXPECT_EQ(c.BannerSize, BannerSize::SmartBanner);
    // Selects the side whose id was given as the number 5, so the empty result comes from the
    // rejected value and not from looking at the iOS id.
    host.platform = AdsPlatform::Android;
    EXPECT_EQ(c.AppID(), "");
}

}  // namespace
}  // namespace hexapop::testing
