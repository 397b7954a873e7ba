#include "platform/runtime/compose_cache.h"

#include <cstdlib>
#include <system_error>

namespace engine {

bool CacheComposeTableIn(const std::filesystem::path& folder) {
    if (const char* chosen = std::getenv("XCOMPOSECACHE"); chosen && *chosen) return false;
    std::error_code ec;
    if (const char* home = std::getenv("HOME");
        home && *home &&
        std::filesystem::is_directory(std::filesystem::path(home) / ".compose-cache", ec))
        return false;
    if (folder.empty() || !folder.is_absolute()) return false;
    // The input method only uses a folder that is the user's own and writable by nobody else.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) return false;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    if (ec) return false;
    return setenv("XCOMPOSECACHE", folder.c_str(), 1) == 0;
}

}  // namespace engine
