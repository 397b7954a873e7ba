/*
 * Answers the ad modules' questions about the device and the app by forwarding to the engine's
 * static services, so those modules depend on AdsHost alone. The object has no state of its own;
 * each call reads or changes the engine's current value. InstallAsCurrent has to run before code
 * that uses the current host.
 */
#include "ads/engine/engine_ads_host.h"

#include "platform/app/application.h"
#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/resources/resources.h"

namespace hexapop {
double EngineAdsHost::RealTime() const {
    return engine::Time::realtimeSinceStartup();
}

bool EngineAdsHost::IsNetworkReachable() const {
    return engine::Application::internetReachable();
}

AdsPlatform EngineAdsHost::Platform() const {
    switch (engine::Application::platform()) {
        case engine::RuntimePlatform::Android:
            return AdsPlatform::Android;
        case engine::RuntimePlatform::IPhonePlayer:
            return AdsPlatform::IPhone;
        case engine::RuntimePlatform::WindowsEditor:
            return AdsPlatform::WindowsEditor;
        case engine::RuntimePlatform::Desktop:
            // Desktop leaves the switch for the return below, which also covers a value outside
            // the listed ones. With no default label, the compiler can warn when a new platform is
            // added to the enum.
            break;
    }
    return AdsPlatform::Desktop;
}

std::string EngineAdsHost::ApplicationId() const {
    return engine::Application::identifier();
}

bool EngineAdsHost::RunInBackground() const {
    return engine::Application::runInBackground();
}

void EngineAdsHost::SetRunInBackground(bool run) {
    engine::Application::SetRunInBackground(run);
}

bool EngineAdsHost::HasPreference(std::string_view key) const {
    return engine::PlayerPrefs::HasKey(key);
}

void EngineAdsHost::SetPreferenceInt(std::string_view key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}

std::optional<std::string> EngineAdsHost::LoadText(std::string_view path) const {
    return engine::Resources::LoadText(path);
}

int EngineAdsHost::ScreenWidth() const {
    return engine::Screen::width();
}

int EngineAdsHost::ScreenHeight() const {
    return engine::Screen::height();
}

void EngineAdsHost::SendFocus(bool focused) {
    // As the backend reports focus: the application's flag, then every component's handler.
    engine::Application::SetFocused(focused);
    // With no current world the flag still changes, and there is no component to notify.
    if (engine::World* world = engine::World::Current()) world->NotifyFocus(focused);
}

void EngineAdsHost::InstallAsCurrent() {
    // A function-local static, so the installed pointer stays valid until program exit and a
    // repeated call installs the same object again.
    static EngineAdsHost host;
    AdsHost::Install(&host);
}

}  // namespace hexapop
