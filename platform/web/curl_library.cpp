#include "platform/web/curl_library.h"

#include "platform/core/shared_library.h"

namespace engine {
namespace {

// The run-time name of libcurl's stable interface (the same since 2006).
constexpr const char* kLibraryName = "libcurl.so.4";

}  // namespace

bool CurlLibrary::Load(const char* name, CurlLibrary& out, std::string& error) {
    SharedLibrary library;
    if (!library.Open(name, error)) return false;
    CurlLibrary api;
    const bool ok = library.Find("curl_global_init", api.globalInit, error) &&
                    library.Find("curl_easy_init", api.easyInit, error) &&
                    library.Find("curl_easy_setopt", api.easySetopt, error) &&
                    library.Find("curl_easy_perform", api.easyPerform, error) &&
                    library.Find("curl_easy_getinfo", api.easyGetinfo, error) &&
                    library.Find("curl_easy_cleanup", api.easyCleanup, error) &&
                    library.Find("curl_easy_strerror", api.easyStrerror, error);
    // Kept loaded for the life of the process once found whole: workers may still be running
    // at exit.
    if (!ok) {
        library.Close();
        return false;
    }
    out = api;
    return true;
}

const CurlLibrary* CurlLibrary::Get(std::string& error) {
    struct Loaded {
        CurlLibrary api;
        bool ok = false;
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        if (!Load(kLibraryName, l.api, l.error)) return l;
        l.ok = l.api.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!l.ok) l.error = "curl did not initialise";
        return l;
    }();
    if (!loaded.ok) error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
