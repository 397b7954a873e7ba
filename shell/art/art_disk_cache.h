#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/synth.h"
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
    // The same for a synthesised clip (the music, long enough to be worth keeping).
    std::optional<engine::AudioClip> LoadClip(const std::string& name) const;
    void StoreClip(const std::string& name, const engine::AudioClip& clip);
    const std::filesystem::path& folder() const { return folder_; }

private:
    // Writes `header` then `body` to `name` whole or not at all.
    void Write(const std::string& name, const void* header, std::size_t headerSize,
               const void* body, std::size_t bodySize);
    std::filesystem::path folder_;
    bool failed_ = false;
};

// $XDG_CACHE_HOME/hexapop, else ~/.cache/hexapop; empty when neither can be named.
std::filesystem::path DefaultArtCacheRoot();

}  // namespace hexapop
