#include "ads/ads_backup.h"
#include "tests/ads/ads_fixture.h"

namespace hexapop::testing {
namespace {

class BackupAdapterTest : public AdsTest {
protected:
    std::unique_ptr<AdsStandIn> standIn;
    std::unique_ptr<AdsBackup> backup;

    // The adapter as the facade sets it up: creation with the built-in ids, then Preload.
    void Make(const std::string& builtIn, const std::string& configured, bool log = true,
              bool test = false, sdk::StandInSettings settings = {}) {
        standIn = std::make_unique<AdsStandIn>(host, settings);
        // The fixed second id belongs to the other platform side; it is what AppID() gives once
        // the host reads as an iPhone.
        backup = std::make_unique<AdsBackup>(host, standIn->Backup(), builtIn, "8888888");
        backup->Preload(configured, log, test);
    }
    void TearDown() override {
        backup.reset();
        standIn.reset();
        AdsTest::TearDown();
    }
    void Frames(double seconds) {
        Run(seconds, [&] {
            standIn->Update();
            backup->Update();
        });
    }
    void Frame() { Frames(kFrame); }
};

// With a built-in id the SDK is started during construction, before Preload passes the configured
// values. Hence it sees id 1234567 with test mode off, although Make asks for 7777777 with test
// mode on, and the count of 1 shows that Preload does not initialise again.
TEST_F(BackupAdapterTest, BuiltInIdInitialisesAtCreationAndTheConfiguredIdNeverReachesTheSdk) {
    Make("1234567", "7777777", true, true);
    EXPECT_EQ(standIn->Backup().gameId(), "1234567");
    EXPECT_FALSE(standIn->Backup().testMode());
    EXPECT_EQ(standIn->Backup().initializeCalls(), 1);
    EXPECT_TRUE(Logged("[info] [Ads.BackupNet] Initialized SDK version=4.2.0-standin"));
    // The start line depends on the log switch, which was still off at creation, while the SDK
    // version line above is written regardless.
    EXPECT_TRUE(LinesWith("Start initializing").empty());
    EXPECT_TRUE(LinesWith("Request after").empty());  // logging was still off
    // AppID() reports the configured id even though the SDK is running with the built-in one.
    EXPECT_EQ(backup->AppID(), "7777777");
    Frames(1.0);
    EXPECT_TRUE(Logged("[info] [Ads.BackupNet.Interstitial] OnAdLoaded"));  // log on since Preload
}

// The counterpart of the case above: nothing starts at creation, so Preload initialises with the
// configured id and test flag, and with logging already on the start and request lines appear.
TEST_F(BackupAdapterTest, EmptyBuiltInIdLeavesItToPreloadWithTheConfiguredValues) {
    Make("", "7777777", true, true);
    EXPECT_EQ(standIn->Backup().gameId(), "7777777");
    EXPECT_TRUE(standIn->Backup().testMode());
    EXPECT_TRUE(Logged("[info] [Ads.BackupNet.] Start initializing appID=7777777, test=True"));
    EXPECT_TRUE(Logged("[info] [Ads.BackupNet.Interstitial] Request after 0s, retry=0"));
    EXPECT_TRUE(Logged("[info] [Ads.BackupNet.RewardedVideo] Request after 0s, retry=0"));
    host.platform = AdsPlatform::IPhone;  // the other side keeps its built-in id
    EXPECT_EQ(backup->AppID(), "8888888");
}

// With neither id there is no initialisation and no listener, so no report can end a load: after
// five seconds the interstitial still counts as requesting.
TEST_F(BackupAdapterTest, NoIdAnywhereStaysUninitialisedAndItsLoadsNeverReport) {
    Make("", "");
    EXPECT_TRUE(Logged("[error] [Ads.BackupNet] AppID is empty!"));
    EXPECT_FALSE(backup->initialized());
    EXPECT_EQ(standIn->Backup().listenerCount(), 0);
    EXPECT_FALSE(backup->HasInterstitial());
    Frames(5.0);
    EXPECT_TRUE(Logged("[info] [Ads.BackupNet.Interstitial] Request starting.."));
    EXPECT_TRUE(backup->isRequestingInterstitial());
    EXPECT_FALSE(backup->isRequestingRewardVideo());
}

TEST_F(BackupAdapterTest, ListenerRowsForLoads) {
    Make("1234567", "");
    int announced = 0;
    backup->OnRewardVideoAdLoaded.Subscribe([&] { ++announced; });
    Frames(1.0);
    EXPECT_TRUE(Logged("[info] [Ads.BackupNet.RewardedVideo] OnAdLoaded."));
    EXPECT_EQ(announced, 1);
    // Ready and error reports with nothing pending change nothing and log nothing.
    std::size_t lines = Lines().size();
    backup->OnPlacementReady("video");
    backup->OnPlacementReady("rewardedVideo");
    backup->OnSdkError("late");
    // "other" is neither of the two placements in use, so its start and finish must be ignored as
    // well.
    backup->OnPlacementStarted("other");
    backup->OnPlacementFinished("other", sdk::ShowResult::Finished);
    Frame();
    EXPECT_EQ(Lines().size(), lines);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(backup->retryInterstial(), 0);
}

// The SDK's error names no load: it fails exactly one running load (the placement the message
// names, else the older load), never a placement that is only scheduled.
TEST_F(BackupAdapterTest, AnSdkErrorFailsOnlyTheRunningLoadItBelongsTo) {
    struct Case {
        const char* message;
        bool interstitialFails;
    };
    // The first message names no placement, so the older load, the interstitial, takes the
    // failure. The other two name one: 'video' is the interstitial and 'rewardedVideo' the
    // rewarded ad.
    for (const Case& c : {Case{"Network down", true}, Case{"No fill for placement 'video'", true},
                          Case{"No fill for placement 'rewardedVideo'", false}}) {
        SCOPED_TRACE(c.message);
        sdk::StandInSettings s;
        s.latency = 100.0;  // both loads stay running while the test reports the error
        Make("1234567", "", true, false, s);
        Frame();  // the 0-second requests start both loads
        ASSERT_EQ(standIn->Backup().Loads().size(), 2u);
        // Emptied so that the failure counts below cover only the errors reported from here on.
        engine::Log::Clear();
        backup->OnSdkError(c.message);
        Frame();
        EXPECT_EQ(LinesWith("OnAdFailedToLoad").size(), 1u);
        EXPECT_EQ(backup->retryInterstial(), c.interstitialFails ? 1 : 0);
        EXPECT_EQ(backup->retryRewardVideo(), c.interstitialFails ? 0 : 1);
        // The failed placement is scheduled again (2 s), the other still loads: a second
        // error fails the other one, and a third one, with nothing running, is ignored.
        backup->OnSdkError("Network down");
        backup->OnSdkError("Network down");
        Frame();
        EXPECT_EQ(backup->retryInterstial(), 1);
        EXPECT_EQ(backup->retryRewardVideo(), 1);
        // Three errors, two failures: one for each running load, and none for the third error.
        EXPECT_EQ(LinesWith("OnAdFailedToLoad").size(), 2u);
        // Three seconds outlast the 2 s retry delay. Two first loads and two retries make 4, and
        // the 100 s latency keeps the retried ones from finishing.
        Frames(3.0);  // one retried load each, not one per error
        EXPECT_EQ(standIn->Backup().Loads().size(), 4u);
        EXPECT_EQ(backup->Requests(), nlohmann::json({{"Interstitial", 2}, {"RewardedVideo", 2}}));
        backup.reset();
        standIn.reset();
    }
}

// An interstitial has no reward to decide on, so finished, skipped and failed must all lead to the
// same single callback.
TEST_F(BackupAdapterTest, InterstitialClosesWithAnyResultAndCallsBack) {
    for (auto result :
         {sdk::ShowResult::Finished, sdk::ShowResult::Skipped, sdk::ShowResult::Failed}) {
        SCOPED_TRACE(sdk::ShowOutcomeName(result));
        engine::Log::Clear();
        Make("1234567", "");
        Frames(1.0);
        int calls = 0;
        backup->ShowInterstitial([&] { ++calls; });
        EXPECT_TRUE(Logged("[info] [Ads.BackupNet.Interstitial] Show starting..."));
        Frame();
        EXPECT_TRUE(Logged("[info] [Ads.BackupNet.Interstitial] OnAdOpened"));
        // Asserted, because the checks after it mean nothing unless an ad was really on screen to
        // be closed.
        ASSERT_TRUE(standIn->Screen().Close(result));
        Frame();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(Logged("[info] [Ads.BackupNet.Interstitial] OnAdClosed"));
        // The creation step's request was made before logging was on: this is the re-request.
        EXPECT_EQ(engine::Log::Count("[Ads.BackupNet.Interstitial] Request after 0s, retry=0"), 1u);
        backup.reset();
        standIn.reset();
    }
}

// Exactly one callback per rewarded show: success when finished, closed otherwise.
TEST_F(BackupAdapterTest, RewardedVideoEndings) {
    // Each row ties an SDK result to the expected callback and to the two log lines written for
    // it.
    struct Case {
        sdk::ShowResult result;
        const char* call;
        const char* finishLine;
        const char* closeLine;
    };
    const Case cases[] = {
        {sdk::ShowResult::Finished, "success", "OnAdFinish: showResult = 2-Finished",
         "OnAdClosed: getRewardSuccess=True"},
        {sdk::ShowResult::Skipped, "closed", "OnAdFinish: showResult = 1-Skipped",
         "OnAdClosed: getRewardSuccess=False"},
        {sdk::ShowResult::Failed, "closed", "OnAdFinish: showResult = 0-Failed",
         "OnAdClosed: getRewardSuccess=False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finishLine);
        engine::Log::Clear();
        Make("1234567", "");
        Frames(1.0);
        // Recording names instead of counting lets one comparison catch a missing, a wrong and a
        // doubled callback.
        std::vector<std::string> calls;
        backup->ShowRewardVideo([&] { calls.push_back("success"); },
                                [&] { calls.push_back("closed"); });
        Frame();
        EXPECT_TRUE(Logged("[info] [Ads.BackupNet.RewardedVideo] OnAdOpening"));
        ASSERT_TRUE(standIn->Screen().Close(c.result));
        Frame();
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        EXPECT_TRUE(Logged(std::string("[info] [Ads.BackupNet.RewardedVideo] ") + c.finishLine));
        EXPECT_TRUE(Logged(std::string("[info] [Ads.BackupNet.RewardedVideo] ") + c.closeLine));
        // Compares two truth values: the reward line must be present for Finished and absent for
        // the other results.
        EXPECT_EQ(Logged("[info] [Ads.BackupNet.RewardedVideo] OnEarnedReward successfully"),
                  c.result == sdk::ShowResult::Finished);
        backup.reset();
        standIn.reset();
    }
}

// No frame is run after Make, so no ad has loaded yet. The callbacks are checked straight after
// the calls, which shows that they come from within Show itself; the rewarded show reports closed,
// not success.
TEST_F(BackupAdapterTest, ShowsWithNothingReadyCallBackAtOnce) {
    Make("1234567", "");
    int inter = 0, closed = 0, success = 0;
    backup->ShowInterstitial([&] { ++inter; });
    backup->ShowRewardVideo([&] { ++success; }, [&] { ++closed; });
    EXPECT_EQ(inter, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(success, 0);
    EXPECT_TRUE(
        Logged("[info] [Ads.BackupNet.Interstitial] Show failed: Ads not ready. Invoke callback"));
    EXPECT_TRUE(
        Logged("[info] [Ads.BackupNet.RewardedVideo] Show failed: Ads not ready. Invoke "
               "onClosed callback."));
}

}  // namespace
}  // namespace hexapop::testing
