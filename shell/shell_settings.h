#pragma once

#include <string>

namespace hexapop {

// Which home screen "Home" carries: canvas buttons or sprite buttons with colliders.
enum class HomeFrontEnd { Canvas, Sprite };

// The shell's release settings (resource "settings", section "shell"), after the command line's
// overrides: the store's web address, the gift-code server's base address and the home front
// end. Read once at start-up; the scene builders and the store and gift-code code read it.
struct ShellSettings {
    std::string storeUrl = "https://store.hexapop.example";
    std::string giftcodeUrl = "https://giftcode.hexapop.example";
    HomeFrontEnd home = HomeFrontEnd::Canvas;

    static constexpr const char* ResourcePath = "settings";

    // Reads the "shell" section of `jsonText`; missing or wrong-typed keys keep their defaults,
    // and an unknown "home" value keeps the canvas front end (each with a log line).
    static ShellSettings Parse(const std::string& jsonText);
    // Reads the resource; without one, the defaults.
    static ShellSettings Load();

    // The settings in force for this process.
    static const ShellSettings& Current();
    static void Install(const ShellSettings& settings);
};

// "canvas" or "sprite"; false for anything else.
bool ParseHomeFrontEnd(const std::string& text, HomeFrontEnd& out);

}  // namespace hexapop
