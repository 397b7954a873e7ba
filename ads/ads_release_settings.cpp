/*
 * Reads the ad settings from a text resource and falls back to defaults piece by piece, so a
 * missing or malformed part does not stop start-up. Load consults the desktop flag on each call,
 * so SetDesktopRun has to come before it.
 */
#include "ads/ads_release_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace hexapop {
namespace {
bool g_desktopRun = false;
}  // namespace

void AdsReleaseSettings::SetDesktopRun(bool desktop) {
    g_desktopRun = desktop;
}

AdsReleaseSettings AdsReleaseSettings::Load(const AdsHost& host) {
    AdsReleaseSettings out;
    auto text = host.LoadText(ResourcePath);
    if (!text) return out;
    // The last argument turns parse exceptions off: bad text yields a discarded value, which the
    // next check catches.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("[Ads] the release settings are not a JSON object; ads use defaults");
        return out;
    }
    auto ads = root.find("ads");
    if (ads == root.end() || !ads->is_object()) return out;
    if (auto backup = ads->find("adsBackup"); backup != ads->end() && backup->is_object()) {
        // A missing key or a value that is not a string gives an empty id.
        auto text_of = [&](const char* key) {
            auto it = backup->find(key);
            return it != backup->end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        out.backupAppID_android = text_of("appID_android");
        out.backupAppID_iOS = text_of("appID_iOS");
    }
    if (auto standIn = ads->find("standIn"); standIn != ads->end()) out.standIn.Apply(*standIn);
    // Applied last and to the same settings, so the desktop values are laid over the "standIn"
    // ones.
    if (g_desktopRun)
        if (auto desktop = ads->find("desktop"); desktop != ads->end()) out.standIn.Apply(*desktop);
    return out;
}

}  // namespace hexapop
