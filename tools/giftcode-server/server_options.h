#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hexapop {

// Command line of the gift-code development server.
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8443;  // 0 picks a free port
    std::string codesFile;
    std::string certFile;
    std::string keyFile;
    bool help = false;
};

// The usage text printed by --help and after a bad command line.
extern const char* const kServerUsage;

// Reads the arguments after the program name; on a bad command line returns nothing and says
// why in `error`.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error);

}  // namespace hexapop
