// Threaded delivery: built into ads_tests and, with the thread sanitiser, into ads_tsan_tests.
#include <atomic>
#include <thread>
#include <vector>

#include "ads/ads_adapter_base.h"
#include "tests/ads/ads_fixture.h"

namespace hexapop::testing {
namespace {

// The bare machinery, fed by threads that stand for an SDK's event threads.
class QueueOnlyAdapter : public AdsAdapterBase {
public:
    explicit QueueOnlyAdapter(AdsHost& host) : AdsAdapterBase(host, "Test") {}

private:
    bool LogEnabled() const override { return false; }
};

using ThreadsTest = AdsTest;

TEST_F(ThreadsTest, EventsFromEightThreadsRunOnceEachInOrderOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kEvents = 10000;
    QueueOnlyAdapter adapter(host);
    const auto mainThread = std::this_thread::get_id();
    // Written only on the main thread, by the callbacks.
    std::vector<int> nextSeq(kThreads, 0);
    int delivered = 0, offMain = 0, outOfOrder = 0;
    std::atomic<int> started{0};

    std::vector<std::thread> sdkThreads;
    for (int t = 0; t < kThreads; ++t) {
        sdkThreads.emplace_back([&, t] {
            started.fetch_add(1);
            while (started.load() < kThreads) std::this_thread::yield();
            for (int seq = 0; seq < kEvents; ++seq) {
                adapter.SafeCallback([&, t, seq] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    if (nextSeq[std::size_t(t)] != seq) ++outOfOrder;
                    nextSeq[std::size_t(t)] = seq + 1;
                    ++delivered;
                });
            }
        });
    }
    // The main loop drains while the threads are still firing.
    while (delivered < kThreads * kEvents) adapter.Update();
    for (auto& th : sdkThreads) th.join();
    adapter.Update();

    EXPECT_EQ(delivered, kThreads * kEvents);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(outOfOrder, 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(nextSeq[std::size_t(t)], kEvents);
    EXPECT_EQ(adapter.QueueLength(), 0u);
}

// The whole path with the stand-in SDKs' own threads: loads, a show, the close and the
// re-request, with every callback on the main thread.
TEST_F(ThreadsTest, FacadeWithStandInThreadsCallsBackOnTheMainThread) {
    SetRelease("1234567", "7654321", {{"latency", 0.1}, {"showLength", 0.0}});
    AdsManager& ads = Facade();
    const auto mainThread = std::this_thread::get_id();
    Run(1.0, [&] { ads.Update(); });
    ASSERT_TRUE(ads.HasInterstitial());
    int calls = 0;
    bool onMain = false;
    for (int round = 0; round < 3; ++round) {
        ads.ShowInterstitial([&] {
            ++calls;
            onMain = std::this_thread::get_id() == mainThread;
        });
        Run(0.1, [&] { ads.Update(); });
        EXPECT_TRUE(AdsStandIn::CloseAdOnScreen());
        Run(1.0, [&] { ads.Update(); });
    }
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(ads.isAdShowing());
}

}  // namespace
}  // namespace hexapop::testing
