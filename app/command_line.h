#pragma once

#include <optional>
#include <string>

namespace hexapop {

// The program's command line, checked whole before anything starts.
struct CommandLine {
    bool headless = false;
    int width = 1080, height = 1920;
    bool sizeGiven = false;
    unsigned long long seed = 1;
    bool seedGiven = false;
    std::string prefsFile;
    std::string assetsDir;
    std::string scene;
    std::string scriptFile;         // "-" is standard input
    std::string caFile;             // trusted certificates for web requests (tests)
    std::string giftcodeUrl;        // gift-code server base address
    std::string home;               // "canvas" or "sprite"
    bool autoplay = false;          // the player bot plays every game (to watch it)
    std::string recordFile;         // --record: write the run's recording here at its end
    std::string replayFile;         // --replay: play this recording back
    std::string renderer = "auto";  // the desktop window's: "auto", "gl" or "software"
    bool help = false;
    bool version = false;
    bool adsDemo = false;    // the desktop shows the stand-in ads (they fill)
    bool debugKeys = false;  // the developer keys on the desktop (headless runs always have them)
    bool where = false;      // print the assets folder and preference file, then stop
    std::string iconFile;    // --write-icon FILE.png SIZE: paint the icon, then stop
    int iconSize = 0;
};

// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
// One line per option, each starting with the option.
const char* UsageText();
// "hexapop " and the program's version.
const char* VersionText();

}  // namespace hexapop
