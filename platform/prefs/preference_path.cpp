#include "platform/prefs/preference_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

// An absolute directory from the environment, or empty (relative values are to be ignored).
std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = AbsoluteFromEnv("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DefaultPreferencePath() {
    std::filesystem::path data = AbsoluteFromEnv("XDG_DATA_HOME");
    if (data.empty()) {
        std::filesystem::path home = HomeFolder();
        // No home at all: keep the file next to where the game was started.
        if (home.empty()) return "prefs.json";
        data = home / ".local" / "share";
    }
    return data / "hexapop" / "prefs.json";
}

}  // namespace engine
