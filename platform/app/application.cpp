/*
 * Holds the application-wide settings and requests in one static record that the static methods
 * read and write. Quitting, focus and frame rate are merely recorded here, while opening an
 * address and probing the network act on the system. The record has no lock, so the calls belong
 * on one thread.
 */
#include "platform/app/application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/log.h"
#include "platform/core/time.h"

// POSIX leaves this declaration to the program; it hands the game's own environment on to the URL
// opener.
extern char** environ;

namespace engine {
namespace {
struct AppState {
    bool quit = false;
    std::vector<std::string> urls;
    bool openerEnabled = false;
    std::string identifier = "com.hexapop.game";
    RuntimePlatform platform = RuntimePlatform::Desktop;
    int fps = -1;
    bool runInBackground = false;
    bool focused = true;
    bool fullscreen = false;
    int reachability = -1;
    bool probed = false, probeResult = false;
    double probedAt = 0;
};
AppState g_app;

bool ProbeNetwork() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network.
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    // One interface that is up, running and not loopback is enough. `ifa_addr` can be null, and
    // such entries are skipped.
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
            !(a->ifa_flags & IFF_LOOPBACK))
            up = true;
    freeifaddrs(list);
    return up;
}
}  // namespace

void Application::Quit() {
    g_app.quit = true;
}
bool Application::quitRequested() {
    return g_app.quit;
}

void Application::OpenURL(const std::string& url) {
    // Recorded before the opener is checked, so the list also holds addresses that were only
    // logged.
    g_app.urls.push_back(url);
    Log::Info("Open URL " + url);
    if (!g_app.openerEnabled) return;
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // Looks the program up in PATH and returns an error number rather than -1, hence the test
    // against 0.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        Log::Warning("Could not start xdg-open");
        return;
    }
    // Reap it without blocking the frame: the opener exits quickly on its own.
    waitpid(pid, nullptr, WNOHANG);
}
const std::vector<std::string>& Application::openedUrls() {
    return g_app.urls;
}
void Application::SetUrlOpenerEnabled(bool e) {
    g_app.openerEnabled = e;
}

const std::string& Application::identifier() {
    return g_app.identifier;
}
void Application::SetIdentifier(std::string id) {
    g_app.identifier = std::move(id);
}
RuntimePlatform Application::platform() {
    return g_app.platform;
}
void Application::SetPlatform(RuntimePlatform p) {
    g_app.platform = p;
}
const char* Application::PlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
        case RuntimePlatform::WindowsEditor:
            return "WindowsEditor";
        case RuntimePlatform::Desktop:
            return "Desktop";
    }
    // Reached only by a value outside the enum, since each case returns.
    return "Desktop";
}

int Application::targetFrameRate() {
    return g_app.fps;
}
void Application::SetTargetFrameRate(int fps) {
    g_app.fps = fps;
}
bool Application::runInBackground() {
    return g_app.runInBackground;
}
void Application::SetRunInBackground(bool r) {
    g_app.runInBackground = r;
}
bool Application::fullscreen() {
    return g_app.fullscreen;
}
void Application::SetFullscreen(bool f) {
    g_app.fullscreen = f;
}
bool Application::focused() {
    return g_app.focused;
}
void Application::SetFocused(bool f) {
    g_app.focused = f;
}

bool Application::internetReachable() {
    // An override skips the probe and its cache altogether.
    if (g_app.reachability >= 0) return g_app.reachability == 1;
    // Asked often (ad requests wait for the network): probe at most once a second.
    double now = Time::unscaledTime();
    // `probed` makes the first call probe even when the clock is still below one second. A result
    // from 5.0 s is reused at 5.9 s and renewed at 6.0 s.
    if (!g_app.probed || now - g_app.probedAt >= 1.0) {
        g_app.probeResult = ProbeNetwork();
        g_app.probedAt = now;
        g_app.probed = true;
    }
    return g_app.probeResult;
}
void Application::SetReachabilityOverride(int v) {
    g_app.reachability = v;
}

void Application::Reset() {
    // A fresh record restores every default, which also clears the opened addresses, the quit
    // request and the cached probe.
    g_app = AppState{};
}

}  // namespace engine
