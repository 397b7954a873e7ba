#include "ads/engine/ads_runtime.h"

#include <algorithm>
#include <cmath>

#include "ads/ads_release_settings.h"
#include "ads/engine/ads_manager_component.h"
#include "ads/engine/engine_ads_host.h"
#include "ads/sdk/ads_stand_in.h"
#include "ads/sdk/stand_in_settings.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/render/renderer.h"
#include "platform/runtime/script.h"
#include "platform/ui/font_cache.h"

namespace hexapop {
namespace {

// Draws the stand-in networks' full-screen ad and banner, and takes the pointer and the keys
// while a full-screen ad is up: a tap on its close control (or Escape once it shows) closes it,
// nothing reaches the game below.
class AdsOverlaySystem : public engine::WorldSystem {
public:
    explicit AdsOverlaySystem(AdArtwork artwork) : artwork_(std::move(artwork)) {}
    int order() const override { return -100; }
    int renderOrder() const override { return 100; }

    void OnInput(engine::World&) override {
        AdsStandIn* networks = AdsStandIn::Instance();
        if (!networks) return;
        const auto& ad = networks->OnScreen();
        if (!ad) return;
        // A tap needs no check of closeAvailable here, because PressClose refuses while the
        // control is still counting down.
        if (engine::Input::GetMouseButtonUp(0) &&
            CloseRect().Contains(engine::Input::mousePosition()))
            networks->Screen().PressClose();
        // Only the ad hears the back key; it closes the ad once the close control shows.
        if (engine::Input::GetKeyDown("escape") && ad->closeAvailable)
            networks->Screen().PressClose();
        // Comes after the reads above, and also runs in the frame whose tap closed the ad, so that
        // tap does not land on the game underneath as well.
        engine::Input::ConsumePointer();
        engine::Input::ConsumeKeys();
    }

    void Render(engine::Renderer& r) override {
        AdsStandIn* networks = AdsStandIn::Instance();
        if (!networks) return;
        float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        // Sizes are written for a screen 1920 high and scaled by height: at 960 high k is 0.5, so
        // 60-point text becomes 30.
        float k = h / 1920.0f;
        if (auto banner = networks->Banner()) {
            float bh = float(banner->heightPx) * k;
            SDL_FRect strip{0, banner->bottom ? h - bh : 0, w, bh};
            r.FillRect(strip, {0.1f, 0.1f, 0.12f, 0.95f});
            DrawText(r, banner->text, int(bh * 0.45f), strip.x + strip.w / 2, strip.y + strip.h / 2,
                     {1, 1, 1, 1});
        }
        const auto& ad = networks->OnScreen();
        if (!ad) return;
        // The banner was drawn first, so this nearly opaque backdrop covers it along with the
        // game.
        r.FillRect({0, 0, w, h}, {0.02f, 0.03f, 0.08f, 0.96f});
        // An empty std::function would throw when called. Without a function, a sprite or an
        // image, the ad still appears with its text and close control.
        if (artwork_)
            if (engine::SpriteRef art = artwork_(ad->artwork); art && art->image) {
                // At most 80% of the screen width, 864 on a 1080-wide screen. The height below
                // follows from the image's own proportions, with max(1, width) keeping the
                // division valid for an image of zero width.
                float aw = std::min(w * 0.8f, float(art->width) / art->pixelsPerUnit * k);
                float ah = aw * float(art->height) / float(std::max(1, art->width));
                r.DrawImage(art->image, {(w - aw) / 2, h * 0.3f - ah / 2, aw, ah}, {1, 1, 1, 1});
            }
        DrawText(r, ad->text, int(60 * k), w / 2, h * 0.55f, {1, 1, 1, 1}, int(w * 0.85f));
        DrawText(r, ad->format == "RewardedVideo" ? "Rewarded video" : "Advertisement", int(40 * k),
                 w / 2, h * 0.62f, {0.7f, 0.75f, 0.9f, 1});
        engine::Rect close = CloseRect();
        SDL_FRect box{close.x, close.y, close.width, close.height};
        if (ad->closeAvailable) {
            r.FillRect(box, {0.9f, 0.3f, 0.35f, 1});
            DrawText(r, "Close", int(48 * k), box.x + box.w / 2, box.y + box.h / 2, {1, 1, 1, 1});
        } else {
            r.FillRect(box, {0.25f, 0.27f, 0.35f, 1});
            // Rounds up, so 4.2 seconds left shows 5 and the last fraction of a second shows 1,
            // not 0. An ad opened as closable early has its close control from the start and does
            // not reach this branch.
            int left = int(std::ceil(std::max(0.0, ad->secondsLeft)));
            DrawText(r, std::to_string(left), int(56 * k), box.x + box.w / 2, box.y + box.h / 2,
                     {1, 1, 1, 1});
        }
    }

    // The overlay draws no game objects, so it has no screen point to give for one.
    std::optional<engine::Vec2> ScreenPointOf(engine::GameObject&) override { return std::nullopt; }

private:
    // Shared by the hit test and the drawing, so the area that reacts is the one the player sees.
    // On a 1080 by 1920 screen it is 260 by 120 at x 780, y 60.
    static engine::Rect CloseRect() {
        float w = float(engine::Screen::width()), h = float(engine::Screen::height());
        float k = h / 1920.0f;
        float bw = 260 * k, bh = 120 * k;
        return {w - bw - 40 * k, 60 * k, bw, bh};
    }
    static void DrawText(engine::Renderer& r, const std::string& text, int size, float cx, float cy,
                         engine::Color color, int wrapWidth = 0) {
        // The text is centred on (cx, cy). The size has a floor of 8, which matters on very small
        // screens: 48 * k at a height of 240 would be 6.
        auto img = engine::FontCache::Render(text, std::max(8, size), 0, wrapWidth);
        if (!img) return;
        float tw = float(img->width), th = float(img->height);
        r.DrawImage(img, {cx - tw / 2, cy - th / 2, tw, th}, color);
    }
    AdArtwork artwork_;
};

}  // namespace

void InstallAds(engine::World& world, engine::ScriptCommands& commands, AdArtwork artwork,
                bool desktopRun) {
    AdsReleaseSettings::SetDesktopRun(desktopRun);
    EngineAdsHost::InstallAsCurrent();
    world.AddSystem(std::make_unique<AdsOverlaySystem>(std::move(artwork)));
    // Names and values are checked when the script is parsed, and applied when it runs.
    for (const char* name : {"ads.main.fill", "ads.backup.fill", "ads.failureRate", "ads.latency",
                             "ads.showLength", "ads.result"}) {
        std::string key = name;
        commands.RegisterSetting(key,
                                 {[key](const std::string& value) -> std::optional<std::string> {
                                      // The value is tried on a throwaway settings object, so
                                      // checking a script changes nothing in the running networks.
                                      sdk::StandInSettings probe;
                                      if (probe.SetOption(key, value)) return std::nullopt;
                                      return "'" + value + "' is not a value for " + key;
                                  },
                                  [](const std::string& n, const std::string& value) {
                                      AdsStandIn::SetOption(n, value);
                                  }});
    }
    commands.Register("adclose", {[](const engine::ScriptLine& l) -> std::optional<std::string> {
                                      if (!l.args.empty()) return "'adclose' takes no arguments";
                                      return std::nullopt;
                                  },
                                  [](const engine::ScriptLine&, engine::ScriptContext& c) {
                                      // Unlike a tap, this does not wait for the close control: it
                                      // ends the ad even during the countdown, with the outcome
                                      // held in the "ads.result" setting.
                                      if (!AdsStandIn::CloseAdOnScreen()) {
                                          c.message = "adclose: no ad on screen";
                                          return engine::ScriptFlow::Fail;
                                      }
                                      return engine::ScriptFlow::Continue;
                                  }});
}

void StartAds(engine::World& world) {
    engine::GameObject* object = world.CreateObject("AdsManager");
    // Kept across scene loads, because the component on this object owns the networks and the
    // facade.
    world.DontDestroyOnLoad(object);
    object->AddComponent<AdsManagerComponent>();
}

}  // namespace hexapop
