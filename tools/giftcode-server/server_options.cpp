/*
 * Turns the command line into options in one pass from left to right, then checks the two that
 * depend on each other. The first bad argument ends the parse with a text in `error`, and a
 * repeated option replaces its earlier value. Whether files exist or the address can be used is
 * not checked here; that shows when the server starts.
 */
#include "tools/giftcode-server/server_options.h"

#include <charconv>

namespace hexapop {

const char* const kServerUsage =
    "usage: hexapop-giftcode-server [--host ADDR] [--port N] [--codes FILE]\n"
    "                               [--cert FILE --key FILE]\n"
    "  --host ADDR   address to listen on (default 127.0.0.1)\n"
    "  --port N      port to listen on (default 8443; 0 picks a free one and prints it)\n"
    "  --codes FILE  JSON codes file (see codes.sample.json); without it every code is refused\n"
    "  --cert FILE   PEM certificate, with --key; without both a throwaway self-signed\n"
    "  --key FILE    certificate is made and its path printed for use as a client's CA file\n";

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    ServerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // The parse goes on, so a later mistake still counts: "--help --bogus" is an error.
            options.help = true;
            continue;
        }
        // Points to the field that takes the value as plain text. It stays null for --port, whose
        // value must be converted, and for an unknown option.
        std::string* text = nullptr;
        if (arg == "--host") text = &options.host;
        if (arg == "--codes") text = &options.codesFile;
        if (arg == "--cert") text = &options.certFile;
        if (arg == "--key") text = &options.keyFile;
        if (text == nullptr && arg != "--port") {
            error = "unknown option " + arg;
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // Advancing `i` here keeps the value from being read as an option in the next round.
        const std::string& value = args[++i];
        if (text != nullptr) {
            *text = value;
            continue;
        }
        int port = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
        // "12x" parses as 12 but stops at the x, so `end` falls short of the text's end. An empty
        // value gives an error code, and 65536 parses but fails the range test.
        if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
            error = "--port needs a number from 0 to 65535";
            return std::nullopt;
        }
        options.port = port;
    }
    // True when exactly one of the two is empty.
    if (options.certFile.empty() != options.keyFile.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return options;
}

}  // namespace hexapop
