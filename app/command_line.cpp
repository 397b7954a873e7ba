/*
 * Turns argv into a CommandLine in one left-to-right pass, then checks the options that depend on
 * each other. An option that needs a value consumes the next argument, so that argument is never
 * read as an option itself, even when it starts with dashes. The first problem ends the parse with
 * a message in `error` and no result. When an option is repeated, the later value replaces the
 * earlier one. Whether named files and scenes exist is left to the caller.
 */
#include "app/command_line.h"

#include <cstdlib>
#include <string_view>

namespace hexapop {
namespace {

// Reads the whole text as a base-10 number, or gives nothing. strtol stops at the first character
// it cannot use, so "64px" leaves `end` at the p and is refused. A number too large for long comes
// back as LONG_MAX, which the caller's range check then turns away.
std::optional<long> ParseWhole(const std::string& text) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != 0) return std::nullopt;
    return v;
}

}  // namespace

const char* UsageText() {
    return "usage: hexapop [OPTION]...\n"
           "--headless              run with no window and no sound device, 1/60 s a frame\n"
           "--script FILE|-         with --headless: run the automation script (- is stdin)\n"
           "--size WxH              screen in pixels (headless 1080x1920, window 540x960)\n"
           "--seed N                the random generator's seed (default 1)\n"
           "--prefs FILE            preference file (default under $XDG_DATA_HOME/hexapop)\n"
           "--assets DIR            assets folder (default: the installed one, else the source "
           "tree's)\n"
           "--scene NAME            load scene NAME at once after start-up\n"
           "--home canvas|sprite    which home screen front end to show\n"
           "--giftcode-url URL      the gift-code server's base address\n"
           "--ca-file FILE          trusted certificates (PEM) for web requests\n"
           "--autoplay              the player bot plays every game (to watch it)\n"
           "--record FILE           record the run (input, frame times, set-up) into FILE\n"
           "--replay FILE           play a recording back (headless, or in a window to watch)\n"
           "--ads-demo              desktop: show the stand-in ads (no fill otherwise)\n"
           "--renderer auto|gl|software  what draws the window (auto: GL only on a GPU)\n"
           "--debug-keys            developer keys: W level complete, G game over, P pause, C "
           "background\n"
           "--where                 print the assets folder and preference file in use\n"
           "--write-icon FILE SIZE  write the program's icon as a SIZE x SIZE PNG\n"
           "--version               print the version\n"
           "--help                  print this help\n";
}

const char* VersionText() {
    // HEXAPOP_VERSION has to be a string literal macro, since it is joined to its neighbours at
    // compile time.
    return "hexapop " HEXAPOP_VERSION "\n";
}

std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument and moves `i`, captured by reference, past it. For "hexapop
        // --seed 7", `i` is 1, `out` gets argv[2] and the loop goes on at 3. A missing value fills
        // `error`, so callers just return.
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
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--record") {
            if (!value(cl.recordFile)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(cl.replayFile)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--ads-demo") {
            cl.adsDemo = true;
        } else if (a == "--debug-keys") {
            cl.debugKeys = true;
        } else if (a == "--where") {
            cl.where = true;
        } else if (a == "--write-icon") {
            // The order of the two calls is the order of the arguments, FILE then SIZE; the ||
            // stops at the first one missing.
            if (!value(cl.iconFile) || !value(v)) return std::nullopt;
            auto size = ParseWhole(v);
            // The range is tested on the long, before the value is narrowed to int.
            if (!size || *size < 16 || *size > 1024) {
                error = "--write-icon takes FILE.png and a size from 16 to 1024";
                return std::nullopt;
            }
            cl.iconSize = int(*size);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // The fourth conversion catches trailing text: "1080x1920" converts 3 items,
            // "1080x1920p" converts 4 and "1080" only 1. The %c between the numbers takes whatever
            // character is there, so the x is tested separately.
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
            // strtoull would accept "-1" and wrap it to the largest unsigned value, hence the test
            // for a leading minus. Empty text needs its own test too, because `end` then points at
            // the terminator and looks like a full match.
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
            // main handles no failure when it converts this name, so the two accepted words are
            // enforced here. An empty `home` means the option was not given.
            if (cl.home != "canvas" && cl.home != "sprite") {
                error = "--home takes canvas or sprite";
                return std::nullopt;
            }
        } else if (a == "--renderer") {
            if (!value(cl.renderer)) return std::nullopt;
            // main falls back to Auto for a name it cannot convert, so a misspelt one has to be
            // reported here.
            if (cl.renderer != "auto" && cl.renderer != "gl" && cl.renderer != "software") {
                error = "--renderer takes auto, gl or software";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    // The checks on combinations wait until the whole line has been read, so the order of the
    // options does not matter.
    if (!cl.recordFile.empty() && !cl.replayFile.empty()) {
        error = "--record and --replay cannot be used together";
        return std::nullopt;
    }
    if (!cl.scriptFile.empty() && !cl.headless) {
        error = "--script needs --headless";
        return std::nullopt;
    }
    return cl;
}

}  // namespace hexapop
