#include "ads/ads_backup.h"
#include "ads/ads_main.h"
#include "tests/ads/ads_fixture.h"

namespace hexapop::testing {
namespace {

class FacadeTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Passes the fake host's focus changes on to the live facade. It is looked up at each call
        // and may be null, because Fill() can make the networks before the facade exists.
        host.onFocus = [](bool focus) {
            if (AdsManager* ads = AdsManager::Instance()) ads->OnApplicationFocus(focus);
        };
    }
    AdsManager& Ads() { return Facade(); }
    void Frames(double seconds) {
        Run(seconds, [&] { Ads().Update(); });
    }
    void Frame() { Frames(kFrame); }
    // Goes through SetOption(), which makes the networks but not the facade. Call it before
    // running frames, as the first loads are asked for then.
    void Fill(double main, double backup) {
        SetOption("ads.main.fill", std::to_string(main));
        SetOption("ads.backup.fill", std::to_string(backup));
    }
};

TEST_F(FacadeTest, CreationLogsSetsUpBothNetworksAndNothingIsReadyYet) {
    SetConfig({{"EnableLog", false}});
    EXPECT_FALSE(AdsManager::Initialized());
    int calls = 0;
    // Ads() makes the facade right here, with no frame run and nothing loaded, so the callback
    // runs inside the call.
    Ads().ShowInterstitial([&] { ++calls; });  // first use from a panel
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Ads().isAdShowing());
    EXPECT_TRUE(AdsManager::Initialized());
    // Written although EnableLog is off; the line itself reports log=False.
    EXPECT_TRUE(Logged("[info] [Ads] Initializing... useBackupNet=True, log=False, test=True"));
    ASSERT_NE(AdsMain::Instance(), nullptr);
    ASSERT_NE(AdsBackup::Instance(), nullptr);
    EXPECT_TRUE(Ads().useAdsBackup());
}

TEST_F(FacadeTest, BackupSwitchedOffInTheConfigurationUntilSetAdsBackup) {
    SetConfig({{"UseAdsBackup", false}});
    Ads();
    EXPECT_EQ(AdsBackup::Instance(), nullptr);
    // Makes the missing adapter on the spot and writes the switch back to the configuration.
    Ads().SetAdsBackup(true);
    EXPECT_NE(AdsBackup::Instance(), nullptr);
    EXPECT_TRUE(AdsConfig::Instance()->UseAdsBackup);
    // Switching off keeps the adapter loading but the facade stops asking it.
    Fill(0.0, 1.0);
    Frames(1.5);
    // The main network does not fill here, so this answer comes from the backup. The false after
    // SetAdsBackup(false) is therefore the switch at work, not a missing ad.
    EXPECT_TRUE(Ads().HasInterstitial());
    Ads().SetAdsBackup(false);
    EXPECT_NE(AdsBackup::Instance(), nullptr);
    EXPECT_FALSE(Ads().HasInterstitial());
    int calls = 0;
    Ads().ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Networks().OnScreen());
}

// "NO_ADS" present, whatever its value: interstitials and banners are off, rewarded videos not.
TEST_F(FacadeTest, RemovedAds) {
    Frames(1.5);
    ASSERT_GT(Ads().GetBannerHeight(), 0.0f);
    host.prefs["NO_ADS"] = 0;
    EXPECT_TRUE(Ads().IsRemovedAds());
    // Compared again below: with ads removed, the interstitial and banner calls must not ask the
    // main network for another load.
    std::size_t loads = Networks().Main().Loads().size();
    int calls = 0;
    Ads().ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Ads().isAdShowing());
    EXPECT_FALSE(Ads().HasInterstitial());
    EXPECT_FALSE(Networks().OnScreen());
    EXPECT_EQ(Ads().GetBannerHeight(), 0.0f);
    Ads().ShowBanner();
    EXPECT_FALSE(AdsMain::Instance()->isBannerShowing());
    Ads().HideBanner();
    EXPECT_TRUE(Networks().Banner());  // HideBanner did nothing
    // Unlike hiding, destroying still works with ads removed, so a banner that is already up can
    // be taken away.
    Ads().DestroyBanner();
    EXPECT_FALSE(AdsMain::Instance()->HasBanner());
    EXPECT_EQ(Networks().Main().Loads().size(), loads);
    EXPECT_TRUE(Ads().HasRewardVideo());
    Ads().ShowRewardVideo(nullptr);
    EXPECT_TRUE(Ads().isAdShowing());
    ASSERT_TRUE(Networks().OnScreen());
    EXPECT_EQ(Networks().OnScreen()->format, "RewardedVideo");
}

TEST_F(FacadeTest, SetRemovedAdsStoresOneAndDestroysTheBanner) {
    Frames(1.5);
    ASSERT_TRUE(AdsMain::Instance()->HasBanner());
    Ads().SetRemovedAds();
    EXPECT_EQ(host.prefs.at("NO_ADS"), 1);
    EXPECT_FALSE(AdsMain::Instance()->HasBanner());
}

// Which network serves the show: main first, backup second, at once when neither is ready.
TEST_F(FacadeTest, NetworkChoice) {
    struct Case {
        double mainFill, backupFill;
        const char* network;  // nullptr: nothing shown
    };
    for (const Case& c : {Case{1, 1, "MainNet"}, Case{0, 1, "BackupNet"}, Case{0, 0, nullptr}}) {
        // The trace reads 11, 1 or 0: main fill as the tens, backup fill as the units.
        SCOPED_TRACE(c.mainFill * 10 + c.backupFill);
        Fill(c.mainFill, c.backupFill);
        // 90 frames outlast the 0.5 s latency from the fixture's release settings, so each network
        // has an ad or a failed load by now.
        Frames(1.5);
        int calls = 0;
        Ads().ShowInterstitial([&] { ++calls; });
        // A reference into the networks, so it must not be used after DropAds().
        auto& shown = Networks().OnScreen();
        if (!c.network) {
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(shown);
            EXPECT_FALSE(Ads().isAdShowing());
        } else {
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->network, c.network);
            EXPECT_EQ(shown->format, "Interstitial");
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(Ads().isAdShowing());
            Frame();
            ASSERT_TRUE(AdsStandIn::CloseAdOnScreen());
            EXPECT_EQ(calls, 0);  // never inside the close report
            Frame();
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(Ads().isAdShowing());
        }
        DropAds();
    }
}

TEST_F(FacadeTest, RewardedVideoThroughEachNetwork) {
    struct Case {
        double mainFill;
        const char* result;
        std::vector<std::string> calls;
    };
    // The networks differ on a finished video: main runs success and then closed, backup success
    // alone. A caller that resumes the game has to do so from either callback.
    const Case cases[] = {
        {1, "finished", {"success", "closed"}},  // main: earned, then closed
        {1, "skipped", {"closed"}},
        {0, "finished", {"success"}},  // backup: exactly one
        {0, "skipped", {"closed"}},
        {0, "failed", {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mainFill) + c.result);
        Fill(c.mainFill, 1);
        // CloseAdOnScreen() takes no outcome, so how the video ends is settled here, before the
        // show.
        SetOption("ads.result", c.result);
        int available = 0, alsoAvailable = 0;
        Ads().onRewardVideoAvailable.Subscribe([&] { ++available; });
        Ads().onRewardVideoAvailable.Subscribe([&] { ++alsoAvailable; });
        Frames(1.5);
        // One notice per rewarded video loaded, by either network.
        int loaded = c.mainFill > 0 ? 2 : 1;
        // Both networks load ahead, whichever serves the show: 2 notices when main fills, just the
        // backup's 1 when it does not. Each subscriber gets them all.
        EXPECT_EQ(available, loaded);
        EXPECT_EQ(alsoAvailable, loaded);
        std::vector<std::string> calls;
        Ads().ShowRewardVideo([&] { calls.push_back("success"); },
                              [&] { calls.push_back("closed"); });
        Frame();
        AdsStandIn::CloseAdOnScreen();
        Frame();
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(Ads().isAdShowing());
        DropAds();
    }
}

TEST_F(FacadeTest, RewardedVideoWithNothingReadyRunsOnlyClosed) {
    std::vector<std::string> calls;
    Ads().ShowRewardVideo([&] { calls.push_back("success"); }, [&] { calls.push_back("closed"); });
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    // The closed callback may be left out. Nothing runs then, not even success, so the count stays
    // at 1 from the call above.
    Ads().ShowRewardVideo([&] { calls.push_back("success"); });
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(Ads().isAdShowing());
}

TEST_F(FacadeTest, FocusWhileAnAdCoversTheGame) {
    Frames(1.5);
    Ads().OnApplicationFocus(false);  // no ad: ignored
    EXPECT_TRUE(host.runInBackgroundWrites.empty());
    Ads().ShowInterstitial(nullptr);
    Frame();
    // The ad takes the focus as it opens. isAdShowing is already true by then, so the facade
    // reacts and switches runInBackground on.
    EXPECT_EQ(host.focusSent, std::vector<bool>{false});
    EXPECT_TRUE(Logged("[info] OnApplicationFocus: focus=False, isAdShowing=True"));
    EXPECT_TRUE(host.runInBackground);
    AdsStandIn::CloseAdOnScreen();
    Frame();
    // Focus comes back while isAdShowing is still true, and the flag has dropped by the end of the
    // same frame. The writes are true, then false, so running in the background ends with the ad.
    EXPECT_TRUE(Logged("[info] OnApplicationFocus: focus=True, isAdShowing=True"));
    EXPECT_EQ(host.runInBackgroundWrites, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Ads().isAdShowing());
}

TEST_F(FacadeTest, DumpShowsTheAdOnScreenAndEachAdapter) {
    Frames(1.5);
    Ads().ShowInterstitial(nullptr);
    Frames(2.0);
    nlohmann::json d = Ads().Dump();
    EXPECT_TRUE(d["isAdShowing"]);
    EXPECT_TRUE(d["useAdsBackup"]);
    EXPECT_FALSE(d["removedAds"]);
    EXPECT_TRUE(d["runInBackground"]);
    EXPECT_EQ(d["main"]["onScreen"]["format"], "Interstitial");
    // The fixture sets showLength to 5.0 s, and 5.0 - 2.0 leaves 3.0, with three frames (0.05 s)
    // of slack. Another 3.1 s makes 5.1 s, past the length, so closing becomes available.
    EXPECT_NEAR(d["main"]["onScreen"]["secondsLeft"].get<double>(), 3.0, 0.05);
    EXPECT_FALSE(d["main"]["onScreen"]["closeAvailable"]);
    EXPECT_TRUE(d["backup"]["onScreen"].is_null());
    EXPECT_EQ(d["main"]["retryBanner"], 0);
    EXPECT_EQ(d["backup"]["queueLength"], 0);
    // The next interstitial is not requested while this one is up; that waits for the close.
    EXPECT_FALSE(d["main"]["isRequestingInterstitial"]);
    Frames(3.1);
    EXPECT_TRUE(Ads().Dump()["main"]["onScreen"]["closeAvailable"]);
}

TEST_F(FacadeTest, StandInOptions) {
    struct Case {
        const char* name;
        const char* value;
        bool ok;
    };
    // The refused rows cover numbers out of range, text that is not a number, an unknown outcome
    // and an unknown option name.
    for (const Case& c : {Case{"ads.main.fill", "0.25", true}, Case{"ads.main.fill", "1.5", false},
                          Case{"ads.backup.fill", "x", false}, Case{"ads.latency", "2", true},
                          Case{"ads.latency", "-1", false}, Case{"ads.result", "skipped", true},
                          Case{"ads.result", "maybe", false}, Case{"ads.colour", "1", false}})
        EXPECT_EQ(SetOption(c.name, c.value), c.ok) << c.name << " " << c.value;
    auto& s = Networks().Settings();
    // A refused value leaves the earlier one in place: main fill is still 0.25 after 1.5, latency
    // 2 after -1, and the result skipped after maybe.
    EXPECT_EQ(s.mainFill, 0.25);
    EXPECT_EQ(s.latency, 2.0);
    EXPECT_EQ(s.result, sdk::ShowOutcome::Skipped);
    // No ad is on screen, so there is nothing to close and the call reports false.
    EXPECT_FALSE(AdsStandIn::CloseAdOnScreen());
}

}  // namespace
}  // namespace hexapop::testing
