/*
 * Drives the shell around the game: stored sound and symbol switches, the home screen's panels,
 * boot, the loading indicator, gift codes, store addresses and settings. The world tests share a
 * fixture that installs an in-memory preference store, then register a scene, load it at once,
 * press buttons by calling their handlers and step frames to let time pass. Preferences, sound,
 * time scale, settings and symbols are process-wide, so what a test changes has to be put back by
 * the fixture or by the test itself. The remaining tests call parsers and address builders
 * directly, without a world.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "game/transition.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_image.h"
#include "shell/art/game_assets.h"
#include "shell/giftcode/gift_code_json.h"
#include "shell/giftcode/panel_gift_code.h"
#include "shell/home/display_switches.h"
#include "shell/home/home_controller.h"
#include "shell/home/stored_sound.h"
#include "shell/scenes/home_scene.h"
#include "shell/shell_settings.h"
#include "shell/startup/bootstrap.h"
#include "shell/startup/loading.h"
#include "shell/store_pages.h"

namespace hexapop {
namespace {

constexpr float kFrame = 1.0f / 60;

// A world with an in-memory preference store and the sound listener switched back on after.
class ShellWorld : public ::testing::Test {
protected:
    // Runs before the test body, so scenes built there already find the store and an unmuted
    // listener.
    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::PlayerPrefs::Install(&store_);
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
    }
    // Also runs after a failed ASSERT. The store is uninstalled here because it dies with the
    // fixture, and the time scale is reset because a test may have stopped time.
    void TearDown() override {
        engine::PlayerPrefs::Install(nullptr);
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1);
        engine::Time::SetTimeScale(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Step(kFrame);
    }
    template <class T>
    T* Find() const {
        // Null when the world holds no such component.
        return world_.FindObjectOfType<T>();
    }

    // Declared before the world so that it is destroyed after it.
    engine::PreferenceStore store_{std::make_unique<engine::MemoryPreferenceBackend>()};
    engine::World world_;
};

TEST_F(ShellWorld, AStoredMuteShowsTheOffSpriteAndHoldsTheListenerUntilPressed) {
    // Set before the scene is loaded, since the mute is applied as the scene is built. Here 1
    // means muted.
    engine::PlayerPrefs::SetInt("Sound", 1);
    world_.RegisterScene("Home", 1, WithStoredSound(BuildCanvasHomeScene));
    world_.LoadSceneNow("Home");
    HomeController* home = Find<HomeController>();
    ASSERT_NE(home, nullptr);
    // True means sound off, in spite of the name: it goes with the SoundOff sprite and a silent
    // listener.
    EXPECT_TRUE(home->isVolum);
    EXPECT_EQ(home->BtnSound->sprite, home->SoundOff);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);

    home->BtnSoundOnClick();
    EXPECT_FALSE(home->isVolum);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound", -1), 0);
    EXPECT_EQ(home->BtnSound->sprite, home->SoundOn);
}

// The symbols switch repaints the balls for the scenes built after it, and nothing else; the
// stored switch is applied at start-up.
TEST_F(ShellWorld, TheSymbolsSwitchRepaintsOnlyTheBalls) {
    // Both are fetched while the switch is off, as the pictures to compare with.
    engine::SpriteRef plain = GameSprite("ball3");
    engine::SpriteRef button = GameSprite("btn_rate");
    SetSymbols(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Symbols", 0), 1);
    engine::SpriteRef marked = GameSprite("ball3");
    // Pixels are compared, not handles. The sprite fetched earlier keeps its plain pixels, so
    // switching does not repaint what a built scene already holds.
    EXPECT_NE(marked->image->argb, plain->image->argb);
    EXPECT_EQ(GameSprite("btn_rate"), button);
    SetSymbols(false);
    EXPECT_EQ(GameSprite("ball3")->image->argb, plain->image->argb);
    // Only the preference is written here, as if left by an earlier run; nothing is repainted
    // until it is applied below.
    engine::PlayerPrefs::SetInt("Symbols", 1);
    ApplyStoredSymbols();
    EXPECT_EQ(GameSprite("ball3")->image->argb, marked->image->argb);
    // The fixture does not reset the symbols, so they are switched off here for the tests that
    // follow.
    SetSymbols(false);
}

TEST_F(ShellWorld, TimeRushAgainRestartsTheScaleInFromZero) {
    world_.RegisterScene("Home", 1, BuildCanvasHomeScene);
    world_.LoadSceneNow("Home");
    HomeController* home = Find<HomeController>();
    home->BtnTimeRushOnClick();
    // The scale-in runs on the panel's first child, not on the panel itself.
    engine::Transform* body = home->objTimeRush->transform().GetChild(0);
    // Half a second, enough for the scale-in to end.
    Frames(30);
    EXPECT_FLOAT_EQ(body->localScale.x, 1);
    // Pressed again with the panel still open: the scale must drop to 0 at once, before a frame
    // runs, and then grow again.
    home->BtnTimeRushOnClick();
    EXPECT_FLOAT_EQ(body->localScale.x, 0);
    Frames(3);
    EXPECT_GT(body->localScale.x, 0);
    EXPECT_LT(body->localScale.x, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TypePlay"), 2);
}

// The facade is made when the app starts (StartAds), never by Bootstrap: a world without that
// step has none, and boot goes on without it.
TEST_F(ShellWorld, BootstrapMakesNoAdFacade) {
    // Ads preloading is asked for, and still no facade may appear, either on loading or after the
    // fade.
    world_.RegisterScene("Boot", 0, [](engine::World& w) {
        CreateTransition(w);
        w.CreateObject("Bootstrap")->AddComponent<Bootstrap>()->preloadAds = true;
    });
    world_.RegisterScene("Home", 1, [](engine::World& w) { w.CreateObject("HomeMarker"); });
    world_.LoadSceneNow("Boot");
    EXPECT_FALSE(AdsManager::Initialized());
    // The boot fade runs, then build index 1 loads.
    Frames(30);
    EXPECT_EQ(world_.activeSceneName(), "Home");
    EXPECT_FALSE(AdsManager::Initialized());
}

TEST_F(ShellWorld, LoadingFillsInFifteenStepsAndWaitsOnGameTime) {
    engine::GameObject* o = world_.CreateObject("loading");
    auto* img = o->AddComponent<engine::UIImage>();
    auto* ind = o->AddComponent<hexapop::loading>();
    // Time stopped: the first step shows, nothing more.
    engine::Time::SetTimeScale(0);
    Frames(20);
    // One step adds about 0.067. Twenty frames at time scale 0 add no second step, so the wait
    // counts game time, not frames.
    EXPECT_NEAR(float(img->fillAmount), 0.067f, 1e-5f);
    EXPECT_EQ(ind->step, 1);
    engine::Time::SetTimeScale(1);
    // A 0.02 s wait outlasts one 1/60 s frame: a step every second frame, full after 15.
    for (int i = 0; i < 40 && ind->step == 1; ++i) Frames(1);
    // Fifteen steps of 0.067 come to 1.005, yet the fill reads exactly 1. Step 2 then empties the
    // image counter-clockwise. Fifteen steps take about 30 frames, so the limit of 40 leaves room
    // and ends the loop if the indicator sticks.
    EXPECT_EQ(ind->step, 2);
    EXPECT_FLOAT_EQ(float(img->fillAmount), 1.0f);
    EXPECT_FALSE(img->fillClockwise);
    for (int i = 0; i < 40 && ind->step == 2; ++i) Frames(1);
    EXPECT_EQ(ind->step, 1);
    EXPECT_TRUE(img->fillClockwise);
    EXPECT_FLOAT_EQ(float(img->fillAmount), 0.0f);
    // Enabling again starts empty and clockwise.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_FLOAT_EQ(ind->processLoading, 0);
}

// A loopback port that takes connections and never answers: a request stays waiting.
class SilentListener {
public:
    // The port is left at 0, so the system picks a free one and getsockname has to read it back.
    // The kernel completes connections into the backlog by itself; as accept is never called, the
    // client connects and then waits for its first reply.
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 4);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentListener() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(ShellWorld, GiftCodePanelReopenedAfterAnAbandonedRequestShowsItsControls) {
    SilentListener silent;
    ShellSettings s;
    s.giftcodeUrl = "https://127.0.0.1:" + std::to_string(silent.port());
    // Installed before the home scene is built and the code submitted, so the request goes to the
    // silent port.
    ShellSettings::Install(s);
    world_.RegisterScene("Home", 1, BuildCanvasHomeScene);
    world_.LoadSceneNow("Home");
    Frames(2);
    HomeController* home = Find<HomeController>();
    home->BtnGiftCodeOnClick();
    PanelGiftCode* panel = home->panelGiftCode->GetComponent<PanelGiftCode>();
    panel->textGiftCode->SetText("SECRET-CODE");
    panel->Submit();
    Frames(3);
    // While the request waits, the controls give way to the loading sign. This is the state that
    // must not survive closing the panel.
    EXPECT_FALSE(panel->btnSubmit->activeSelf());
    EXPECT_FALSE(panel->textGiftCode->gameObject().activeSelf());
    EXPECT_TRUE(panel->loading->activeSelf());

    panel->Exit();
    Frames(2);
    home->BtnGiftCodeOnClick();
    Frames(1);
    EXPECT_TRUE(panel->btnSubmit->activeSelf());
    EXPECT_TRUE(panel->textGiftCode->gameObject().activeSelf());
    EXPECT_FALSE(panel->loading->activeSelf());
    EXPECT_FALSE(panel->replyPanel->activeSelf());
    // The code typed by the player must not reach the log.
    for (const std::string& line : engine::Log::Recent())
        EXPECT_EQ(line.find("SECRET-CODE"), std::string::npos) << line;
    // The settings are global and would otherwise keep pointing at a port about to close.
    ShellSettings::Install(ShellSettings{});
    world_.LoadSceneNow("Home");  // drop the abandoned request's owner before the listener goes
}

TEST(GiftCodeJson, RepliesMapByNameAndOnlyObjectsCount) {
    // Names the type does not know, such as x, are passed over.
    auto ok = engine::FromJson<GiftCodeJson>(R"({"status":1,"data":{"code":"C","value":3},"x":1})");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 1);
    EXPECT_EQ(ok->data.code, "C");
    EXPECT_EQ(ok->data.value, 3);
    // A missing data object leaves its fields at their defaults and is no failure.
    auto noData = engine::FromJson<GiftCodeJson>(R"({"status":1})");
    ASSERT_TRUE(noData);
    EXPECT_EQ(noData->data.code, "");
    for (const char* body : {"", "not json", "[1,2]", "\"text\""})
        EXPECT_FALSE(engine::FromJson<GiftCodeJson>(body)) << body;
}

TEST(GiftCodeUrl, BuiltFromTheBaseAddressWithTheCodeEncoded) {
    std::string urlText = GiftCodeUrlText("https://h.example/");
    EXPECT_EQ(urlText, "https://h.example/api/giftcode/submit?code=");
    // Unencoded, & would start another parameter, # would cut the query off and + could be read as
    // a space.
    EXPECT_EQ(GiftCodeRequestUrl(urlText, "a b&c#d+e"),
              "https://h.example/api/giftcode/submit?code=a%20b%26c%23d%2Be");
    EXPECT_EQ(GiftCodeRequestUrl(urlText, ""), urlText);
    EXPECT_TRUE(IsHttpsUrl("HTTPS://h.example/x"));
    for (const char* bad : {"http://h.example/", "ftp://x", "https://", "h.example"})
        EXPECT_FALSE(IsHttpsUrl(bad)) << bad;
}

TEST(StorePages, RatingAndFrontPageAddresses) {
    // The base may end in a slash or not; the path is joined with exactly one.
    EXPECT_EQ(RatePageUrl("https://s.example/", "com.hexapop.game"),
              "https://s.example/store/apps/detail?id=com.hexapop.game");
    EXPECT_EQ(StoreFrontUrl("https://s.example"), "https://s.example/store");
}

TEST(ShellSettingsFile, ReadsTheShellSectionAndKeepsDefaultsForTheRest) {
    // A value of the wrong type, like the 5 here, costs only its own field. An unknown home name
    // falls back to Canvas, and text that is not JSON gives the defaults.
    ShellSettings s = ShellSettings::Parse(
        R"({"ads":{}, "shell":{"storeUrl":"https://a", "home":"sprite", "giftcodeUrl":5}})");
    EXPECT_EQ(s.storeUrl, "https://a");
    EXPECT_EQ(s.home, HomeFrontEnd::Sprite);
    EXPECT_EQ(s.giftcodeUrl, ShellSettings{}.giftcodeUrl);
    EXPECT_EQ(ShellSettings::Parse(R"({"shell":{"home":"wood"}})").home, HomeFrontEnd::Canvas);
    EXPECT_EQ(ShellSettings::Parse("nonsense").storeUrl, ShellSettings{}.storeUrl);
}

}  // namespace
}  // namespace hexapop
