#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

// Settings of every web request: where trusted certificates come from, how long a request may
// take and how large a body may be. Verification of the server's certificate is always on.
struct WebSettings {
    // PEM file of trusted certificates used instead of the system store (`--ca-file`); empty
    // means the system store.
    std::string caFile;
    // Time allowed to set up the connection, TLS handshake included.
    std::chrono::milliseconds connectTimeout{10'000};
    // Time allowed for the whole request.
    std::chrono::milliseconds totalTimeout{30'000};
    // Largest body accepted; a longer body fails the request rather than being cut.
    std::size_t maxBodyBytes = 64 * 1024;
};

}  // namespace engine
