#include "ads/ads_adapter_base.h"
#include "tests/ads/ads_fixture.h"

namespace hexapop::testing {
namespace {

// The shared machinery with two formats whose loads the test completes by hand.
class ProbeAdapter : public AdsAdapterBase {
public:
    explicit ProbeAdapter(AdsHost& host) : AdsAdapterBase(host, "Probe") {}

    bool formatOn = true;
    std::vector<std::string> loads;  // ad type of every load started, in order
    AdFormatState a{"Interstitial", "Will Request after {0}s, retry={1}"};
    AdFormatState b{"RewardedVideo", "Request after {0}s, retry={1}"};

    void RequestA() {
        Request(a, formatOn, [this] { loads.push_back("Interstitial"); });
    }
    void RequestB() {
        Request(b, formatOn, [this] { loads.push_back("RewardedVideo"); });
    }
    // A failed load that retries, and a successful one, as the adapters' handlers do.
    void FailA() {
        if (!EndLoad(a)) return;
        a.retry += 1;
        RequestA();
    }
    void LoadedA() { LoadSucceeded(a); }

private:
    bool LogEnabled() const override { return true; }
};

class RequestTest : public AdsTest {
protected:
    ProbeAdapter probe{host};
    // One frame: the clock moves on, then the adapter's per-frame work.
    void Frame(double seconds = kFrame) {
        host.now += seconds;
        probe.Update();
    }
};

TEST_F(RequestTest, ScheduleLineAndZeroDelayStartsOnTheNextDrainNotInsideTheCall) {
    probe.RequestA();
    EXPECT_TRUE(probe.a.isRequesting);
    EXPECT_TRUE(probe.loads.empty());
    EXPECT_EQ(probe.QueueLength(), 1u);
    EXPECT_TRUE(Logged("[info] [Ads.Probe.Interstitial] Will Request after 0s, retry=0"));
    probe.Update();  // same instant: the drain runs the step
    EXPECT_EQ(probe.loads, std::vector<std::string>{"Interstitial"});
    probe.RequestB();
    EXPECT_TRUE(Logged("[info] [Ads.Probe.RewardedVideo] Request after 0s, retry=0"));
}

TEST_F(RequestTest, RequestWhileScheduledWaitingLoadingOrSwitchedOffDoesNothing) {
    // Scheduled (delay running).
    probe.a.retry = 3;
    probe.RequestA();
    std::size_t lines = Lines().size();
    probe.RequestA();
    EXPECT_EQ(Lines().size(), lines);
    EXPECT_EQ(probe.PendingDelays(), 1u);
    // Waiting for the network.
    host.network = false;
    Frame(10.0);
    EXPECT_TRUE(Logged("[error] [Ads.Probe.Interstitial] Request: Waiting for internet..."));
    lines = Lines().size();
    probe.RequestA();
    Frame();
    EXPECT_EQ(Lines().size(), lines);
    EXPECT_EQ(probe.NetworkWaits(), 1u);
    // Loading.
    host.network = true;
    Frame();
    ASSERT_EQ(probe.loads.size(), 1u);
    lines = Lines().size();
    probe.RequestA();
    Frame();
    EXPECT_EQ(Lines().size(), lines);
    EXPECT_EQ(probe.loads.size(), 1u);
    // Switched off: not even a flag.
    probe.formatOn = false;
    probe.RequestB();
    Frame();
    EXPECT_FALSE(probe.b.isRequesting);
    EXPECT_EQ(Lines().size(), lines);
}

TEST_F(RequestTest, BothFormatsWaitingForTheNetworkStartOnTheFirstFrameItReturns) {
    host.network = false;
    probe.RequestA();
    probe.RequestB();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(probe.loads.empty());
    EXPECT_EQ(probe.NetworkWaits(), 2u);
    EXPECT_EQ(LinesWith("Request: Waiting for internet...").size(), 2u);  // once per attempt
    host.network = true;
    Frame();
    EXPECT_EQ(probe.loads, (std::vector<std::string>{"Interstitial", "RewardedVideo"}));
}

// Fourteen failures and more: the table, then 600 s for good; the counter stays at 13.
TEST_F(RequestTest, RetryTableCapsAtIndexThirteenAndASuccessResetsIt) {
    const int expected[] = {0, 2, 5, 10, 20, 60, 60, 120, 120, 240, 240, 400, 400, 600, 600, 600};
    probe.RequestA();
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Nothing starts a hair before the delay, the load starts once it is over.
        std::size_t before = probe.loads.size();
        if (expected[attempt] > 0) {
            Frame(expected[attempt] - 0.01);
            EXPECT_EQ(probe.loads.size(), before) << attempt;
            Frame(0.01);
        } else {
            probe.Update();
        }
        ASSERT_EQ(probe.loads.size(), before + 1) << attempt;
        probe.FailA();
        int shown = std::min(attempt + 1, 13);
        EXPECT_EQ(probe.a.retry, shown);
        EXPECT_EQ(LinesWith("[Ads.Probe.Interstitial] Will Request").back(),
                  "[info] [Ads.Probe.Interstitial] Will Request after " +
                      std::to_string(expected[std::min(attempt + 1, 15)]) +
                      "s, retry=" + std::to_string(shown));
    }
    Frame(600);
    probe.LoadedA();
    EXPECT_EQ(probe.a.retry, 0);
    std::size_t before = probe.loads.size();
    probe.RequestA();
    probe.Update();
    EXPECT_EQ(probe.loads.size(), before + 1);
}

// A failure reported while the format is only scheduled or waiting belongs to no load: it
// must not schedule a second attempt beside the one already pending.
TEST_F(RequestTest, AFailureWithNoLoadRunningStartsNoSecondAttempt) {
    probe.a.retry = 2;
    probe.RequestA();
    probe.FailA();  // scheduled
    host.network = false;
    Frame(5.0);
    probe.FailA();  // waiting for the network
    host.network = true;
    Frame(60.0);
    EXPECT_EQ(probe.loads.size(), 1u);
    EXPECT_EQ(probe.a.retry, 2);
    EXPECT_EQ(probe.a.requests, 1u);
    EXPECT_EQ(probe.PendingDelays() + probe.NetworkWaits() + probe.QueueLength(), 0u);
}

TEST_F(RequestTest, QueueRunsInOrderAndACallbackQueuedDuringTheDrainRunsInTheSameDrain) {
    std::vector<int> order;
    probe.SafeCallback([&] {
        order.push_back(1);
        probe.SafeCallback([&] { order.push_back(3); });
    });
    probe.SafeCallback([&] { order.push_back(2); });
    probe.SafeCallback(nullptr);
    probe.DelayCallback(0.0f, [&] { order.push_back(4); });
    probe.DelayCallback(1.0f, nullptr);
    probe.WaitInternet(nullptr);
    EXPECT_EQ(probe.QueueLength(), 3u);
    EXPECT_EQ(probe.PendingDelays(), 0u);
    EXPECT_EQ(probe.NetworkWaits(), 0u);
    probe.Update();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(probe.QueueLength(), 0u);
}

TEST_F(RequestTest, LogSwitchAndLineFormat) {
    struct Quiet : AdsAdapterBase {
        explicit Quiet(AdsHost& h) : AdsAdapterBase(h, "Quiet") {}
        bool LogEnabled() const override { return false; }
    } quiet(host);
    quiet.Log("Banner", "hidden");
    quiet.LogError("", "shown");
    probe.Log("", "empty type");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[error] [Ads.Quiet.] shown",
                                                 "[info] [Ads.Probe.] empty type"}));
}

}  // namespace
}  // namespace hexapop::testing
