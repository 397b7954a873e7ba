#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads the game's text assets (level maps, the ads configuration) by a path relative to the
// assets folder, with or without its extension: "Map/map3" finds "<root>/Map/map3.json".
class Resources {
public:
    // The assets folder; "assets" under the working folder until set.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The content of the first regular file among <root>/<path>.json, <root>/<path>.txt and
    // <root>/<path>; nullopt when there is none. A path that is empty, absolute or steps out of
    // the root with ".." is refused with a log line.
    static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace engine
