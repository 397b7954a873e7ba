#include "ads/ads_main.h"
#include "ads/sdk/main_network_test_ids.h"
#include "tests/ads/ads_fixture.h"

namespace hexapop::testing {
namespace {

class MainAdapterTest : public AdsTest {
protected:
    std::unique_ptr<AdsStandIn> standIn;
    std::unique_ptr<AdsMain> main;

    // Uses the settings passed in, not the release settings the base fixture wrote. Whatever the
    // adapter should see at creation, such as SetConfig(), has to come before this call.
    void Make(sdk::StandInSettings settings = {}) {
        standIn = std::make_unique<AdsStandIn>(host, settings);
        main = std::make_unique<AdsMain>(host, standIn->Main());
    }
    void TearDown() override {
        // Adapter before network, and both before the base class, which unloads the configuration
        // and uninstalls the host they were made with.
        main.reset();
        standIn.reset();
        AdsTest::TearDown();
    }
    void Frames(double seconds) {
        Run(seconds, [&] {
            standIn->Update();
            main->Update();
        });
    }
    // Run() rounds seconds / kFrame, so this is exactly one step: int(1.0 + 0.5) = 1.
    void Frame() { Frames(kFrame); }
    // Made and run until everything has loaded once.
    void MakeLoaded(sdk::StandInSettings settings = {}) {
        Make(settings);
        // 90 frames: enough for the SDK's start-up report and one load of each format, yet short
        // of the 2 s first retry delay, so a failed load is seen with its retry still waiting.
        Frames(1.5);
    }
};

// With test ids off and no slot ids configured, each missing id is logged as an error, but
// initialisation and the requests still go ahead.
TEST_F(MainAdapterTest, CreationWarnsAboutMissingIdsThenInitialisesAndRequestsEveryFormat) {
    SetConfig({{"UseTestID", false}});
    Make();
    EXPECT_EQ(
        LinesWith("slot id was not config!"),
        (std::vector<std::string>{"[error] [Ads.MainNet.RewardedVideo] slot id was not config!",
                                  "[error] [Ads.MainNet.Interstitial] slot id was not config!",
                                  "[error] [Ads.MainNet.Banner] slot id was not config!"}));
    EXPECT_TRUE(Logged("[info] [Ads.MainNet] SDK Initializing"));
    EXPECT_TRUE(
        Logged("[info] [Ads.MainNet.] Start Initializing: appID = , useBanner=True, "
               "useInterstitial=True, useRewardVideo=True"));
    EXPECT_TRUE(standIn->Main().iOSAppPauseOnBackground());
    EXPECT_EQ(standIn->Main().initializeCalls(), 1);
    // Nothing is requested before the SDK reports its adapters.
    EXPECT_FALSE(main->isRequestingBanner() || main->isRequestingInterstitial() ||
                 main->isRequestingRewardVideo());
    // The start-up report comes within these 30 frames while the loads it sets off are still under
    // way, which is why all three request flags read true below.
    Frames(0.5);
    EXPECT_TRUE(Logged("[info] [Ads.MainNet] Adapter: StandInMediationAdapter initialized."));
    EXPECT_TRUE(main->isRequestingBanner() && main->isRequestingInterstitial() &&
                main->isRequestingRewardVideo());
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.Banner] Will Request after 0s, retry=0"));
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.RewardedVideo] Request after 0s, retry=0"));
}

TEST_F(MainAdapterTest, AdapterStatusLinesAreWrittenWhateverTheLogSwitch) {
    SetConfig({{"EnableLog", false}});
    standIn = std::make_unique<AdsStandIn>(host, sdk::StandInSettings{});
    // Has to sit between the two constructions, because the adapter's constructor already starts
    // the initialisation; Make() leaves no room for it.
    standIn->Main().SetAdapterStatus({{"AlphaAdapter", true}, {"BetaAdapter", false}});
    main = std::make_unique<AdsMain>(host, standIn->Main());
    Frames(0.6);
    EXPECT_EQ(LinesWith("Adapter: "),
              (std::vector<std::string>{"[info] [Ads.MainNet] Adapter: AlphaAdapter initialized.",
                                        "[error] [Ads.MainNet] Adapter: BetaAdapter not ready."}));
    EXPECT_TRUE(LinesWith("Start Initializing").empty());
    EXPECT_TRUE(LinesWith("Will Request").empty());
}

TEST_F(MainAdapterTest, LoadsUseTheTestIdsAndTheSimulatorMarker) {
    MakeLoaded();
    auto loads = standIn->Main().Loads();
    ASSERT_EQ(loads.size(), 3u);
    // The indexes rely on the order of the first requests: banner, interstitial, rewarded video.
    EXPECT_EQ(loads[0].unitId, sdk::MainNetworkTestIds::BannerAndroid);
    EXPECT_EQ(loads[1].unitId, sdk::MainNetworkTestIds::InterstitialAndroid);
    EXPECT_EQ(loads[2].unitId, sdk::MainNetworkTestIds::RewardedAndroid);
    for (auto& l : loads) EXPECT_EQ(l.testDevices, std::vector<std::string>{"SIMULATOR"});
}

TEST_F(MainAdapterTest, LoadedRowsClearFlagsResetCountersAndAnnounceTheRewardedVideo) {
    Make();
    int announced = 0;
    // Subscribed before the first frame, since the notice is given when the load completes and
    // would be missed afterwards.
    main->OnRewardVideoAdLoaded.Subscribe([&] { ++announced; });
    Frames(1.5);
    for (const char* line : {"[info] [Ads.MainNet.Banner] Request starting...",
                             "[info] [Ads.MainNet.Banner] OnAdLoaded.",
                             "[info] [Ads.MainNet.Interstitial] OnAdLoaded.",
                             "[info] [Ads.MainNet.RewardedVideo] OnAdLoaded."})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_FALSE(main->isRequestingBanner() || main->isRequestingInterstitial() ||
                 main->isRequestingRewardVideo());
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(main->HasInterstitial());
    EXPECT_TRUE(main->HasRewardVideo());
    ASSERT_TRUE(standIn->Banner());  // displayed by the network once loaded
    EXPECT_TRUE(standIn->Banner()->bottom);
    // The flag follows ShowBanner(), not what the network displays: the banner is already up, but
    // the adapter has not been asked to show it.
    EXPECT_FALSE(main->isBannerShowing());
}

TEST_F(MainAdapterTest, FailedLoadsRetryOnTheTableBannerAlwaysOthersWhenConfigured) {
    for (bool retry : {true, false}) {
        SCOPED_TRACE(retry);
        // Both passes write to the same log. Without this, the rewarded video's retry line from
        // the first pass would still be found in the second, which expects none.
        engine::Log::Clear();
        SetConfig({{"RequestOnLoadFailed", retry}});
        sdk::StandInSettings s;
        s.mainFill = 0.0;
        MakeLoaded(s);
        EXPECT_TRUE(Logged("[error] [Ads.MainNet.Banner] OnAdFailedToLoad: No fill."));
        EXPECT_TRUE(Logged("[error] [Ads.MainNet.Interstitial] OnAdFailedToLoad: No fill."));
        EXPECT_TRUE(Logged("[error] [Ads.MainNet.RewardedVideo] OnAdFailedToLoad: No fill"));
        EXPECT_TRUE(Logged("[info] [Ads.MainNet.Banner] Will Request after 2s, retry=1"));
        EXPECT_EQ(main->retryBanner(), 1);
        // A request counts as under way during the retry wait too, not just while the network is
        // loading.
        EXPECT_TRUE(main->isRequestingBanner());
        // With RequestOnLoadFailed off, a failure leaves these two counters at 0 and their request
        // flags cleared, while the banner above retries in both passes.
        EXPECT_EQ(main->retryInterstial(), retry ? 1 : 0);
        EXPECT_EQ(main->isRequestingInterstitial(), retry);
        EXPECT_EQ(main->retryRewardVideo(), retry ? 1 : 0);
        EXPECT_EQ(main->isRequestingRewardVideo(), retry);
        EXPECT_EQ(Logged("[info] [Ads.MainNet.RewardedVideo] Request after 2s, retry=1"), retry);
        // Without these resets the next Make() would build its adapter while this one is still
        // alive, and the new one would stay inert.
        main.reset();
        standIn.reset();
    }
}

TEST_F(MainAdapterTest, InterstitialShowOpenCloseCallsBackInTheDrainAndRequestsAgain) {
    MakeLoaded();
    int calls = 0;
    main->ShowInterstitial([&] { ++calls; });
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.Interstitial] Show start.."));
    ASSERT_TRUE(standIn->OnScreen());
    EXPECT_EQ(standIn->OnScreen()->format, "Interstitial");
    Frame();
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.Interstitial] OnAdOpened..."));
    EXPECT_TRUE(standIn->Main().ClickInterstitial());
    Frame();
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.Interstitial] OnAdLeftApplication."));
    engine::Log::Clear();
    ASSERT_TRUE(standIn->Screen().Close(sdk::ShowOutcome::Finished));
    // The two updates are called by hand here instead of through Frame(), to tell the reporting of
    // the close from the running of the callback.
    standIn->Update();  // the close is reported from the SDK's thread: queued, not run
    EXPECT_EQ(calls, 0);
    main->Update();
    EXPECT_EQ(calls, 1);
    // The whole log since Clear() is compared, so the order is fixed and no extra line may appear.
    // The clock has not moved since the close, so a delay of 0 s lets the new request start within
    // the same drain.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "[info] [Ads.MainNet.Interstitial] OnAdClosed.",
                           "[info] [Ads.MainNet.Interstitial] Will Request after 0s, retry=0",
                           "[info] [Ads.MainNet.Interstitial] Request starting..."}));
}

TEST_F(MainAdapterTest, ShowsWithNothingReadyCallBackAtOnceAndRequest) {
    // No frame is run, so nothing has loaded and the callbacks have to come from inside the show
    // calls.
    Make();
    int inter = 0, closed = 0, success = 0;
    main->ShowInterstitial([&] { ++inter; });
    main->ShowRewardVideo([&] { ++success; }, [&] { ++closed; });
    // A null callback is accepted. The first show already set the request flag, so this one logs
    // the failure again without a second request: two failure lines against one request line.
    main->ShowInterstitial(nullptr);
    EXPECT_EQ(inter, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(engine::Log::Count("[Ads.MainNet.Interstitial] Show failed: ad not ready. Invoke "
                                 "callback."),
              2u);
    EXPECT_TRUE(
        Logged("[info] [Ads.MainNet.RewardedVideo] Show failed: ad not ready. Invoke "
               "onClosed callback."));
    EXPECT_TRUE(main->isRequestingInterstitial());
    EXPECT_TRUE(main->isRequestingRewardVideo());
    EXPECT_EQ(engine::Log::Count("[Ads.MainNet.Interstitial] Will Request after 0s, retry=0"), 1u);
}

// How each way of ending a rewarded video reaches the two callbacks, in order.
TEST_F(MainAdapterTest, RewardedVideoEndings) {
    struct Case {
        sdk::ShowOutcome result;
        std::vector<std::string> calls;
        const char* line;
    };
    // Closed arrives in all three endings, success just for a finished video and ahead of closed.
    // Code that must run however the video ends belongs in the closed callback.
    const Case cases[] = {
        {sdk::ShowOutcome::Finished,
         {"success", "closed"},
         "[info] [Ads.MainNet.RewardedVideo] OnEarnedReward successfully."},
        {sdk::ShowOutcome::Skipped, {"closed"}, "[info] [Ads.MainNet.RewardedVideo] OnAdClosed."},
        {sdk::ShowOutcome::Failed,
         {"closed"},
         "[error] [Ads.MainNet.RewardedVideo] OnAdFailedToShow: The ad could not be shown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sdk::ShowOutcomeName(c.result));
        engine::Log::Clear();
        MakeLoaded();
        std::vector<std::string> calls;
        // Changed after loading, so the video still loads and the failure comes at the show
        // itself. The other outcomes are chosen by the Close() call below.
        if (c.result == sdk::ShowOutcome::Failed) standIn->Settings().result = c.result;
        main->ShowRewardVideo([&] { calls.push_back("success"); },
                              [&] { calls.push_back("closed"); });
        Frame();
        // A failed show ends by itself within the frame above; the other two stay up until closed.
        if (c.result != sdk::ShowOutcome::Failed) {
            EXPECT_TRUE(Logged("[info] [Ads.MainNet.RewardedVideo] OnAdOpening..."));
            EXPECT_TRUE(standIn->Screen().Close(c.result));
            Frame();
        }
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(Logged(c.line));
        EXPECT_TRUE(Logged("[info] [Ads.MainNet.RewardedVideo] Request after 0s, retry=0"));
        main.reset();
        standIn.reset();
    }
}

TEST_F(MainAdapterTest, BannerShowHideAndTheOpenLeaveCloseRows) {
    SetConfig({{"autoShowBanner", false}});
    MakeLoaded();
    EXPECT_FALSE(main->HasBanner());  // not requested at start-up
    // With no banner loaded this starts a request instead, and the showing flag stays false.
    main->ShowBanner();
    EXPECT_FALSE(main->isBannerShowing());
    EXPECT_TRUE(main->isRequestingBanner());
    Frames(1.0);
    ASSERT_TRUE(main->HasBanner());
    main->ShowBanner();
    // The repeated call is ignored, so the log holds a single show line.
    main->ShowBanner();
    EXPECT_TRUE(main->isBannerShowing());
    EXPECT_EQ(engine::Log::Count("[Ads.MainNet.Banner] Show Start."), 1u);
    EXPECT_GT(main->BannerHeight(), 0.0f);
    main->HideBanner();
    EXPECT_FALSE(main->isBannerShowing());
    EXPECT_FALSE(standIn->Banner());
    // No frame passes between hiding and the click below, so the hidden banner was kept and comes
    // back without a new load.
    main->ShowBanner();
    ASSERT_TRUE(standIn->Main().ClickBanner());
    Frame();
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.Banner] OnAdOpened..."));
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.Banner] OnAdLeftApplication."));
    ASSERT_TRUE(standIn->Main().ReturnFromBanner());
    Frame();
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.Banner] OnAdClosed."));
    EXPECT_FALSE(main->isBannerShowing());
    EXPECT_FALSE(main->isRequestingBanner());  // autoShowBanner off: not replaced
    main->DestroyBanner();
    EXPECT_FALSE(main->HasBanner());
    EXPECT_EQ(main->BannerHeight(), 0.0f);
}

TEST_F(MainAdapterTest, ClosedBannerIsReplacedWithAutoShow) {
    MakeLoaded();
    main->ShowBanner();
    ASSERT_TRUE(standIn->Main().ClickBanner());
    // Click and return both happen before a frame runs, so the single drain below handles the
    // opening and the closing together and starts the replacement. The two requests counted are
    // the one at start-up and that one.
    ASSERT_TRUE(standIn->Main().ReturnFromBanner());
    Frame();
    EXPECT_TRUE(Logged("[info] [Ads.MainNet.Banner] OnAdClosed."));
    EXPECT_EQ(engine::Log::Count("[Ads.MainNet.Banner] Request starting..."), 2u);
}

TEST_F(MainAdapterTest, BannerSizeMapping) {
    // 1080 px wide: 3 px per density-independent pixel.
    const std::pair<int, int> cases[] = {{0, 1080}, {1, 960},  {2, 1080},
                                         {3, 1404}, {4, 2184}, {9, 1080}};
    // Dividing by 3 gives the unscaled widths: 960 / 3 = 320 for 1, 1404 / 3 = 468 for 3 and 2184
    // / 3 = 728 for 4. Widths beyond the 1080 px screen are not clipped, and 9 gives the same full
    // width as 0.
    for (auto [size, width] : cases) {
        SCOPED_TRACE(size);
        SetConfig({{"BannerSize", size}, {"showBannerOnBottom", false}});
        MakeLoaded();
        ASSERT_TRUE(standIn->Banner());
        EXPECT_EQ(standIn->Banner()->widthPx, width);
        EXPECT_FALSE(standIn->Banner()->bottom);
        main.reset();
        standIn.reset();
    }
}

TEST_F(MainAdapterTest, SecondAdapterLogsAndStaysInert) {
    Make();
    // Built on the same network while the first adapter is alive. It must neither take over
    // Instance() nor initialise the SDK again, hence the call count still at 1.
    AdsMain second(host, standIn->Main());
    EXPECT_TRUE(second.inert());
    EXPECT_EQ(AdsMain::Instance(), main.get());
    EXPECT_TRUE(Logged("[error] [Ads.MainNet.] Initialize multiple times!"));
    EXPECT_EQ(standIn->Main().initializeCalls(), 1);
}

}  // namespace
}  // namespace hexapop::testing
