/*
 * Turns a run's settings into JSON and puts them back for a replay. RecordingSetup writes the keys
 * that ApplyRecordingSetup reads, so a key renamed in one must be renamed in the other. Values go
 * into the command line first, and the seed and scene are then copied from there into the game's
 * options.
 */
#include "app/run_recording.h"

#include <cstdio>

#include "platform/prefs/preference_store.h"
#include "shell/art/game_assets.h"

namespace hexapop {

nlohmann::json RecordingSetup(const CommandLine& cl, const GameOptions& options, float artScale) {
    nlohmann::json s = {{"seed", cl.seed},
                        {"size", {cl.width, cl.height}},
                        {"headless", cl.headless},
                        {"home", cl.home},
                        {"scene", cl.scene},
                        {"debugKeys", options.debugKeys},
                        {"howToOnFirstStart", options.howToOnFirstStart},
                        {"desktopAds", options.desktopAds}};
    // Left out of headless recordings; the replay then finds no key and leaves the art scale
    // alone.
    if (!cl.headless) s["artScale"] = artScale;
    return s;
}

bool ApplyRecordingSetup(const nlohmann::json& setup, CommandLine& cl, GameOptions& options,
                         std::string& error) {
    if (cl.seedGiven || cl.sizeGiven)
        std::fprintf(stderr,
                     "hexapop: --seed and --size are ignored beside --replay: the "
                     "recording's are used\n");
    // A missing key, a wrong type and a failed range check all throw and end in the one handler.
    // Fields assigned before the throw keep the recording's values.
    try {
        cl.seed = setup.at("seed").get<unsigned long long>();
        const auto& size = setup.at("size");
        cl.width = size.at(0).get<int>();
        cl.height = size.at(1).get<int>();
        if (cl.width < 16 || cl.height < 16 || cl.width > 8192 || cl.height > 8192)
            throw std::runtime_error("screen size out of range");
        cl.sizeGiven = true;
        // Unlike at(), value() accepts a missing key and gives an empty string.
        cl.home = setup.value("home", "");
        cl.scene = setup.value("scene", "");
        if (!cl.home.empty() && cl.home != "canvas" && cl.home != "sprite")
            throw std::runtime_error("unknown home front end");
        options.debugKeys = setup.at("debugKeys").get<bool>();
        options.howToOnFirstStart = setup.at("howToOnFirstStart").get<bool>();
        options.desktopAds = setup.at("desktopAds").get<bool>();
        if (setup.contains("artScale")) {
            float scale = setup["artScale"].get<float>();
            // Written as a negated range so that NaN, which fails every comparison, is rejected
            // too.
            if (!(scale > 0.05f && scale <= 8.0f))
                throw std::runtime_error("art scale out of range");
            SetArtScale(scale);
        }
    } catch (const std::exception& e) {
        error = std::string("the recording's set-up is not usable: ") + e.what();
        return false;
    }
    // The bot never plays a replay: the recording holds every input, the bot's included.
    options.autoplay = false;
    options.seed = cl.seed;
    options.startScene = cl.scene;
    return true;
}

void RestorePreferences(engine::PreferenceStore& store, const nlohmann::json& prefs) {
    // Runs before the type check, so null preferences still leave the store empty.
    store.DeleteAll();
    if (!prefs.is_object()) return;
    for (const auto& [key, value] : prefs.items()) {
        // Only integers and strings are restored; other types are skipped.
        if (value.is_number_integer()) {
            store.SetInt(key, value.get<int>());
        } else if (value.is_string()) {
            store.SetString(key, value.get<std::string>());
        }
    }
}

}  // namespace hexapop
