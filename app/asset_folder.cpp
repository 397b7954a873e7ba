/*
 * Picks the assets folder from the caller's path, the installed folder or the build-time default,
 * in that order; only the installed one is tested, by its settings.json.
 */
#include "app/asset_folder.h"

#include <SDL.h>

#include <system_error>

namespace hexapop {
namespace {

// A folder that holds the game's release settings is an assets folder.
bool IsAssetsFolder(const std::filesystem::path& folder) {
    // With an error_code, a path that cannot be examined gives false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "settings.json", ec);
}

std::filesystem::path InstalledAssets() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder =
        (std::filesystem::path(base) / HEXAPOP_INSTALLED_ASSETS).lexically_normal();
    // SDL allocates the base path; `folder` holds its own copy by now.
    SDL_free(base);
    return folder;
}

}  // namespace

std::filesystem::path FindAssetsFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (std::filesystem::path installed = InstalledAssets();
        !installed.empty() && IsAssetsFolder(installed))
        return installed;
    return HEXAPOP_DEFAULT_ASSETS;
}

}  // namespace hexapop
