// The facade bound to the engine: a persistent object drives it every frame.
#include <gtest/gtest.h>

#include "ads/ads_config.h"
#include "ads/ads_main.h"
#include "ads/ads_manager.h"
#include "ads/engine/ads_runtime.h"
#include "ads/engine/engine_ads_host.h"
#include "ads/sdk/ads_stand_in.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/resources/resources.h"

namespace hexapop {
namespace {

class EngineBindingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Application::Reset();
        engine::Application::SetReachabilityOverride(1);
        engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::SetRoot(HEXAPOP_ASSETS_DIR);
        world = std::make_unique<engine::World>();
        world->RegisterScene("Home", 1, [](engine::World& w) { w.CreateObject("HomeThing"); });
        world->LoadSceneNow("Home");
        EngineAdsHost::InstallAsCurrent();
        StartAds(*world);
    }
    void TearDown() override {
        world.reset();  // the "AdsManager" object takes the facade and the networks with it
        AdsConfig::Unload();
        AdsHost::Install(nullptr);
    }
    static AdsManager& Ads() { return *AdsManager::Instance(); }
    void Step(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) world->Step(kFrame);
    }
};

// A paused game (time scale 0) asks for an interstitial on resume: the ad is up, the game stays
// frozen until the ad is closed, and the callback resumes it. Loads and retries meanwhile run
// on real time.
TEST_F(EngineBindingTest, PausedGameStaysFrozenUnderTheAdUntilItCloses) {
    ASSERT_TRUE(AdsManager::Initialized());
    AdsManager& ads = Ads();
    ASSERT_NE(world->Find("AdsManager"), nullptr);
    engine::Time::SetTimeScale(0.0f);
    Step(1.5);  // nothing moves on game time, yet everything loads
    world->LoadSceneNow("Home");
    ASSERT_NE(world->Find("AdsManager"), nullptr);  // survives scene loads
    ads.ShowInterstitial([] { engine::Time::SetTimeScale(1.0f); });
    ASSERT_TRUE(AdsStandIn::Instance()->OnScreen());
    double frozenAt = engine::Time::time();
    Step(10.0);
    EXPECT_EQ(engine::Time::time(), frozenAt);
    EXPECT_TRUE(engine::Application::runInBackground());
    EXPECT_TRUE(world->Dump()["ads"]["main"]["onScreen"]["closeAvailable"]);
    ASSERT_TRUE(AdsStandIn::CloseAdOnScreen());
    Step(2 * kFrame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ads.isAdShowing());
    EXPECT_FALSE(engine::Application::runInBackground());
    EXPECT_GT(engine::Time::time(), frozenAt);
}

TEST_F(EngineBindingTest, RetryDelaysRunThroughATimeScaleOfZero) {
    // Before the first frame, when the networks are asked for their first loads.
    ASSERT_TRUE(AdsStandIn::SetOption("ads.main.fill", "0"));
    engine::Time::SetTimeScale(0.0f);
    Step(1.0);  // first loads failed; the next wait 2 s of real time
    EXPECT_EQ(AdsMain::Instance()->retryInterstial(), 1);
    Step(2.6);
    EXPECT_EQ(AdsMain::Instance()->retryInterstial(), 2);
}

TEST_F(EngineBindingTest, NoAdsPreferenceComesFromTheStore) {
    engine::PlayerPrefs::SetInt("NO_ADS", 0);
    int calls = 0;
    Ads().ShowInterstitial([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Ads().SetRemovedAds();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NO_ADS"), 1);
}

}  // namespace
}  // namespace hexapop
