#include "ads/ads_host.h"

namespace hexapop {
namespace {

// The host used before the engine installs its own: nothing reachable, nothing stored.
class EmptyAdsHost final : public AdsHost {
public:
    double RealTime() const override { return 0.0; }
    bool IsNetworkReachable() const override { return false; }
    AdsPlatform Platform() const override { return AdsPlatform::Desktop; }
    std::string ApplicationId() const override { return {}; }
    bool RunInBackground() const override { return runInBackground_; }
    void SetRunInBackground(bool run) override { runInBackground_ = run; }
    bool HasPreference(std::string_view) const override { return false; }
    void SetPreferenceInt(std::string_view, int) override {}
    std::optional<std::string> LoadText(std::string_view) const override { return std::nullopt; }
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
    void SendFocus(bool) override {}

private:
    bool runInBackground_ = false;
};

// The installed host, as a weak handle: a host destroyed while installed reads as none.
engine::OneInstance<AdsHost> installed;

}  // namespace

AdsHost& AdsHost::Current() {
    static EmptyAdsHost empty;
    AdsHost* host = installed.get();
    return host ? *host : empty;
}

void AdsHost::Install(AdsHost* host) {
    installed.Release(installed.get());
    if (host) installed.Claim(host, "AdsHost");
}

}  // namespace hexapop
