/*
 * Turns the settings resource into a ShellSettings value and holds the one in force for the
 * process. Load fetches the text and hands it to Parse, which starts from the defaults and
 * overwrites only what it can read; neither installs the result, so the caller must pass it to
 * Install.
 */
#include "shell/shell_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace hexapop {
namespace {

// Built on first use with the defaults, so Current works even before Install.
ShellSettings& Installed() {
    static ShellSettings settings;
    return settings;
}

// A missing key leaves `out` alone silently; a wrong type does so with a warning.
void ReadText(const nlohmann::json& section, const char* key, std::string& out) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else {
        engine::Log::Warning(std::string("settings: shell.") + key +
                             " is not a text; default kept");
    }
}

}  // namespace

// On false, `out` keeps its value, which Parse relies on to keep the canvas default.
bool ParseHomeFrontEnd(const std::string& text, HomeFrontEnd& out) {
    if (text == "canvas") {
        out = HomeFrontEnd::Canvas;
        return true;
    }
    if (text == "sprite") {
        out = HomeFrontEnd::Sprite;
        return true;
    }
    return false;
}

ShellSettings ShellSettings::Parse(const std::string& jsonText) {
    ShellSettings s;
    // The false turns exceptions off: malformed text yields a discarded value, tested next.
    nlohmann::json root = nlohmann::json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Warning("settings: not a JSON object; shell defaults used");
        return s;
    }
    auto section = root.find("shell");
    if (section == root.end() || !section->is_object()) return s;
    ReadText(*section, "storeUrl", s.storeUrl);
    ReadText(*section, "giftcodeUrl", s.giftcodeUrl);
    std::string home;
    ReadText(*section, "home", home);
    if (!home.empty() && !ParseHomeFrontEnd(home, s.home))
        engine::Log::Warning("settings: shell.home is canvas or sprite; canvas kept");
    return s;
}

ShellSettings ShellSettings::Load() {
    std::optional<std::string> text = engine::Resources::LoadText(ResourcePath);
    if (!text) return ShellSettings{};
    return Parse(*text);
}

const ShellSettings& ShellSettings::Current() {
    return Installed();
}

// Overwrites the shared object in place, so references obtained from Current see the new values.
void ShellSettings::Install(const ShellSettings& settings) {
    Installed() = settings;
}

}  // namespace hexapop
