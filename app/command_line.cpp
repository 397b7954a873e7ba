#include "app/command_line.h"

#include <cstdlib>
#include <string_view>

namespace hexapop {

const char* UsageText() {
    return "usage: hexapop [--headless] [--size WxH] [--seed N] [--prefs FILE] [--assets DIR]\n"
           "               [--scene NAME] [--script FILE|-] [--home canvas|sprite]\n"
           "               [--giftcode-url URL] [--ca-file FILE]\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 16 ||
                h < 16 || w > 8192 || h > 8192) {
                error = "--size takes WxH, e.g. 1080x1920";
                return std::nullopt;
            }
            cl.width = w;
            cl.height = h;
            cl.sizeGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            cl.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end != 0 || v[0] == '-') {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            cl.seedGiven = true;
        } else if (a == "--prefs") {
            if (!value(cl.prefsFile)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(cl.assetsDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(cl.scriptFile)) return std::nullopt;
        } else if (a == "--ca-file") {
            if (!value(cl.caFile)) return std::nullopt;
        } else if (a == "--giftcode-url") {
            if (!value(cl.giftcodeUrl)) return std::nullopt;
        } else if (a == "--home") {
            if (!value(cl.home)) return std::nullopt;
            if (cl.home != "canvas" && cl.home != "sprite") {
                error = "--home takes canvas or sprite";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    if (!cl.scriptFile.empty() && !cl.headless) {
        error = "--script needs --headless";
        return std::nullopt;
    }
    return cl;
}

}  // namespace hexapop
