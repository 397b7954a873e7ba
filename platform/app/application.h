#pragma once

#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, WindowsEditor, Desktop };

// Application services: quitting, opening addresses, identity, frame rate, background running,
// focus and network reachability. The desktop and headless backends fill in what they know.
class Application {
public:
    static void Quit();
    static bool quitRequested();

    // Desktop: starts the system's URL opener with the address as one argument (no shell).
    // Headless: logged and listed in the dump.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedUrls();
    static void SetUrlOpenerEnabled(bool enabled);

    static const std::string& identifier();
    static void SetIdentifier(std::string id);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static const char* PlatformName(RuntimePlatform p);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    static bool focused();
    static void SetFocused(bool focused);  // the backend calls World::NotifyFocus too
    // Whether the desktop window fills the display (headless runs only record it).
    static bool fullscreen();
    static void SetFullscreen(bool fullscreen);

    // True when some network is reachable (desktop: a non-loopback interface is up).
    static bool internetReachable();
    static void SetReachabilityOverride(int value);  // -1 probe, 0 off, 1 on

    static void Reset();
};

}  // namespace engine
