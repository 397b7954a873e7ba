#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

// libcurl, loaded the first time a web request is made rather than when the program starts: the
// network and TLS libraries it pulls in cost every start several milliseconds, and most runs
// never make a request.
struct CurlLibrary {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;

    // The process's libcurl, loaded and initialised once (thread-safe); nullptr if it cannot be,
    // with the reason in `error`.
    static const CurlLibrary* Get(std::string& error);
    // Loads the library file `name` into `out` (not initialised); false with the reason in
    // `error` when the file or one of its functions is missing.
    static bool Load(const char* name, CurlLibrary& out, std::string& error);
};

}  // namespace engine
