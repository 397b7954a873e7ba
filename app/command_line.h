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
    std::string scriptFile;   // "-" is standard input
    std::string caFile;       // trusted certificates for web requests (tests)
    std::string giftcodeUrl;  // gift-code server base address
    std::string home;         // "canvas" or "sprite"
    bool help = false;
};

// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const char* UsageText();

}  // namespace hexapop
