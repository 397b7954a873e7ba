#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/art/game_art.h"

namespace hexapop {

// Painted sprites kept between runs in the user's cache folder: one file a sprite, in a folder
// named after the art's version (a hash of the painting code) and the scale it was painted at,
// so a changed painter or another window size never reads stale pictures. A file that is
// missing, short or of another format reads as nothing and is painted again.
class ArtDiskCache {
public:
    // `root` is the cache folder (see DefaultArtCacheRoot); `scale` the art's scale.
    ArtDiskCache(const std::filesystem::path& root, float scale, bool colourBlindSymbols);
    std::optional<SpriteArt> Load(const std::string& name) const;
    // Written whole or not at all (a temporary file renamed over the old one). Failures are
    // logged once and the game carries on painting.
    void Store(const std::string& name, const SpriteArt& art);
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool failed_ = false;
};

// $XDG_CACHE_HOME/hexapop, else ~/.cache/hexapop; empty when neither can be named.
std::filesystem::path DefaultArtCacheRoot();

}  // namespace hexapop
