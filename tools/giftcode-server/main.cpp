// hexapop-giftcode-server: a development HTTPS server that answers the game's gift-code
// requests from a JSON codes file. Never part of the game itself.

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/giftcode-server/codes_file.h"
#include "tools/giftcode-server/giftcode_reply.h"
#include "tools/giftcode-server/self_signed_cert.h"
#include "tools/giftcode-server/server_options.h"

namespace {

// Held while a line is written, because request handlers run on the server's worker threads and
// their lines could otherwise mix.
std::mutex outputMutex;

// std::endl flushes each line at once, so a program reading the output through a pipe gets it
// without waiting for a full buffer.
void PrintLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::cout << line << std::endl;
}

// Request paths come from the client: keep control characters out of the log.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, count as below 0x20
        // and be escaped. As an unsigned value it passes through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            // A newline becomes the four characters \x0A, which with the terminator take five of
            // the eight bytes.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Loads the codes, settles the certificate, then serves until a signal arrives or listening ends.
// The result is the process exit code: 0 after a normal stop, 1 when a step fails.
int Run(const hexapop::ServerOptions& options) {
    // Declared before the server because the request handler keeps a reference to it. It does not
    // change once requests are served, so handlers read it without a lock. With no codes file it
    // stays empty.
    hexapop::CodeTable codes;
    if (!options.codesFile.empty()) {
        std::string error;
        std::optional<hexapop::CodeTable> loaded = hexapop::LoadCodes(options.codesFile, error);
        if (!loaded) {
            std::cerr << "hexapop-giftcode-server: " << error << "\n";
            return 1;
        }
        codes = std::move(*loaded);
    }

    std::string certFile = options.certFile;
    std::string keyFile = options.keyFile;
    std::filesystem::path tempFolder;
    // ParseServerOptions accepts a certificate and key only as a pair, so an empty certFile means
    // that neither was given.
    if (certFile.empty()) {
        std::string error;
        hexapop::CertFiles files;
        if (!hexapop::MakeTempFolder("hexapop-giftcode-", tempFolder, error) ||
            !hexapop::WriteSelfSignedCert(tempFolder, files, error)) {
            std::cerr << "hexapop-giftcode-server: " << error << "\n";
            return 1;
        }
        certFile = files.certificate.string();
        keyFile = files.privateKey.string();
        PrintLine("certificate (use as the client's CA file): " + certFile);
    }

    // Ctrl-C and SIGTERM are taken by one thread that stops the server, so the throwaway
    // certificate is removed on the way out. Blocked here, before any other thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask. The server's workers therefore block both signals too, and a
    // signal stays pending until sigtimedwait in the stopper thread takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::SSLServer server(certFile.c_str(), keyFile.c_str());
    int result = 0;
    if (!server.is_valid()) {
        std::cerr << "hexapop-giftcode-server: cannot use the certificate or key\n";
        result = 1;
    } else {
        server.Get("/api/giftcode/submit", [&codes](const httplib::Request& request,
                                                    httplib::Response& response) {
            // A request without this parameter gives an empty string, which is looked up like any
            // other code.
            const std::string code = request.get_param_value("code");
            const hexapop::GiftCodeAnswer answer = hexapop::AnswerCode(codes, code);
            response.status = answer.httpStatus;
            response.set_content(answer.body, answer.contentType.c_str());
            // The code itself is a secret and is never printed.
            const bool known = codes.find(code) != codes.end();
            PrintLine("GET /api/giftcode/submit -> HTTP " + std::to_string(answer.httpStatus) +
                      (known ? ", known code" : ", unknown code") + ", status " +
                      std::to_string(answer.replyStatus));
        });
        server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
            // The handler has already printed a line with the reply status for a submitted code.
            // The path holds no query string, so the comparison works whatever code was sent.
            if (request.path == "/api/giftcode/submit") return;
            PrintLine(Printable(request.method) + " " + Printable(request.path) + " -> HTTP " +
                      std::to_string(response.status));
        });
        // Port 0 yields the number the system picked, a fixed port yields itself, and a failed
        // bind yields -1. Binding is separate from listening so the real port can be printed
        // before requests are served.
        const int port =
            options.port == 0
                ? server.bind_to_any_port(options.host)
                : (server.bind_to_port(options.host, options.port) ? options.port : -1);
        if (port < 0) {
            std::cerr << "hexapop-giftcode-server: cannot listen on " << options.host << ":"
                      << options.port << "\n";
            result = 1;
        } else {
            // Tells the stopper thread to end when listening finishes without a signal.
            std::atomic<bool> stopped{false};
            std::thread stopper([&server, &stopped, stopSignals] {
                // The wait times out every 200 ms so that the loop can notice `stopped`; the join
                // below is held up by about that long at most.
                const timespec poll{0, 200'000'000};
                while (!stopped.load()) {
                    // The result is the signal's number, or -1 on a timeout, so only a real signal
                    // stops the server.
                    if (sigtimedwait(&stopSignals, nullptr, &poll) > 0) {
                        server.stop();
                        return;
                    }
                }
            });
            PrintLine("listening on https://" + options.host + ":" + std::to_string(port));
            if (!server.listen_after_bind()) result = 1;
            // Must come before the join: without it, a stopper that never got a signal would loop
            // on and the join would not return.
            stopped.store(true);
            stopper.join();
        }
    }
    // The folder is set only when the certificate was made here, so files given with --cert and
    // --key are left alone. With the error_code overload a failed removal does not throw or change
    // the exit code.
    if (!tempFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempFolder, ec);
    }
    return result;
}

}  // namespace

// A bad command line exits with 2 and puts the usage on stderr, which sets it apart from the 1
// that Run returns. Help goes to stdout and exits with 0.
int main(int argc, char** argv) {
    std::string error;
    const std::optional<hexapop::ServerOptions> options =
        hexapop::ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "hexapop-giftcode-server: " << error << "\n" << hexapop::kServerUsage;
        return 2;
    }
    if (options->help) {
        std::cout << hexapop::kServerUsage;
        return 0;
    }
    return Run(*options);
}
