#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/one_instance.h"

namespace hexapop {

class AdsManager;

// Which platform the game runs on, as far as ad identifiers care.
enum class AdsPlatform { Android, IPhone, WindowsEditor, Desktop };

// Everything the ad modules need from the engine, behind one injected interface so that the
// machinery runs (and is tested) without the engine. Called on the main thread only.
class AdsHost {
public:
    virtual ~AdsHost() = default;

    // Seconds of real time since start; not affected by the time scale.
    virtual double RealTime() const = 0;
    // The platform reports a network route (carrier data or local network).
    virtual bool IsNetworkReachable() const = 0;
    virtual AdsPlatform Platform() const = 0;
    virtual std::string ApplicationId() const = 0;
    virtual bool RunInBackground() const = 0;
    virtual void SetRunInBackground(bool run) = 0;
    // The preference store: key present (whatever its value), and integer write.
    virtual bool HasPreference(std::string_view key) const = 0;
    virtual void SetPreferenceInt(std::string_view key, int value) = 0;
    // A text resource by path without extension ("Ads/AdsConfig"); none when missing.
    virtual std::optional<std::string> LoadText(std::string_view path) const = 0;
    // Screen size in pixels (banner sizing).
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // A full-screen ad took (false) or gave back (true) the focus: tell the game.
    virtual void SendFocus(bool focused) = 0;

    // The host the facade is created with. Until one is installed, or once the installed one is
    // gone, a host with no network, no preferences and no resources.
    static AdsHost& Current();
    // Installs `host` in place of the one installed before (not owned; nullptr goes back to the
    // empty host).
    static void Install(AdsHost* host);

    // Liveness for the installed host's weak handle.
    const engine::LifeToken& Life() const { return life_; }

private:
    engine::LifeToken life_ = std::make_shared<const bool>(true);
};

}  // namespace hexapop
