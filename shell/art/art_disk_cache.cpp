/*
 * Keeps painted sprites and synthesised clips as raw binary files, each a fixed header followed by
 * its pixels or samples. The constructor settles the folder, and loads and stores of one name meet
 * there under different extensions for sprites and clips. A load checks the header before it sizes
 * a buffer from it, and gives nothing on a mismatch or a short read. Both kinds of store go
 * through Write, whose first failure ends writing for the life of the object, while loads still
 * try the disk.
 */
#include "shell/art/art_disk_cache.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"
#include "shell/art_version.h"

namespace hexapop {
namespace {

constexpr char kMagic[8] = {'H', 'X', 'A', 'R', 'T', '0', '2', '\n'};
// Larger than any sprite the game paints: a bigger header is a broken file.
constexpr std::uint32_t kMaxSide = 8192;

constexpr char kClipMagic[8] = {'H', 'X', 'C', 'L', 'I', 'P', '1', '\n'};
// Ten minutes of sound: a longer clip is a broken file.
constexpr std::uint32_t kMaxSamples = 44100u * 600u;

// Written and read as raw memory, so field order, types and byte order are the file format: a
// changed layout needs a new magic, or old files would be misread.
struct ClipHeader {
    char magic[8];
    std::int32_t sampleRate;
    std::uint32_t count;
};

struct Header {
    char magic[8];
    std::uint32_t width, height;
    float pixelsPerUnit, pivotX, pivotY;
};

}  // namespace

std::filesystem::path DefaultArtCacheRoot() {
    // An empty or relative XDG_CACHE_HOME is passed over, and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "hexapop";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "hexapop";
    return {};
}

ArtDiskCache::ArtDiskCache(const std::filesystem::path& root, float scale, bool symbols) {
    // The scale goes in as whole thousandths, so 1.25 gives "-1250"; scales that round to the same
    // thousandth share a folder.
    folder_ = root / ("art-" + std::string(kArtVersion) + "-" +
                      std::to_string(int(std::lround(scale * 1000))) + (symbols ? "-symbols" : ""));
}

std::optional<SpriteArt> ArtDiskCache::Load(const std::string& name) const {
    std::ifstream in(folder_ / (name + ".art"), std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // The negated comparison also turns away a NaN scale, which `<= 0` would let through.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 || h.height == 0 ||
        h.width > kMaxSide || h.height > kMaxSide || !(h.pixelsPerUnit > 0))
        return std::nullopt;
    SpriteArt art{engine::MakeImage(int(h.width), int(h.height)), h.pixelsPerUnit, h.pivotX,
                  h.pivotY};
    if (!in.read(reinterpret_cast<char*>(art.image.argb.data()),
                 std::streamsize(art.image.argb.size() * sizeof(std::uint32_t))))
        return std::nullopt;
    return art;
}

void ArtDiskCache::Store(const std::string& name, const SpriteArt& art) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = std::uint32_t(art.image.width);
    h.height = std::uint32_t(art.image.height);
    h.pixelsPerUnit = art.pixelsPerUnit;
    h.pivotX = art.pivotX;
    h.pivotY = art.pivotY;
    Write(name + ".art", &h, sizeof h, art.image.argb.data(),
          art.image.argb.size() * sizeof(std::uint32_t));
}

std::optional<engine::AudioClip> ArtDiskCache::LoadClip(const std::string& name) const {
    std::ifstream in(folder_ / (name + ".clip"), std::ios::binary);
    if (!in) return std::nullopt;
    ClipHeader h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    // The count is bounded before the resize below, so a damaged header can ask for at most
    // 26,460,000 samples, about 53 MB.
    if (std::memcmp(h.magic, kClipMagic, sizeof kClipMagic) != 0 || h.sampleRate <= 0 ||
        h.count == 0 || h.count > kMaxSamples)
        return std::nullopt;
    engine::AudioClip clip;
    // The name is not in the file; it comes from the caller.
    clip.name = name;
    clip.sampleRate = h.sampleRate;
    clip.samples.resize(h.count);
    if (!in.read(reinterpret_cast<char*>(clip.samples.data()),
                 std::streamsize(clip.samples.size() * sizeof(std::int16_t))))
        return std::nullopt;
    return clip;
}

void ArtDiskCache::StoreClip(const std::string& name, const engine::AudioClip& clip) {
    ClipHeader h{};
    std::memcpy(h.magic, kClipMagic, sizeof kClipMagic);
    h.sampleRate = clip.sampleRate;
    h.count = std::uint32_t(clip.samples.size());
    Write(name + ".clip", &h, sizeof h, clip.samples.data(),
          clip.samples.size() * sizeof(std::int16_t));
}

void ArtDiskCache::Write(const std::string& name, const void* header, std::size_t headerSize,
                         const void* body, std::size_t bodySize) {
    if (failed_) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::filesystem::path file = folder_ / name;
    std::filesystem::path temp = folder_ / (name + ".tmp");
    bool ok = !ec;
    if (ok) {
        // The inner block closes the stream before the rename, and the flush brings out write
        // errors while `ok` can still record them.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(header), std::streamsize(headerSize));
        out.write(static_cast<const char*>(body), std::streamsize(bodySize));
        ok = bool(out.flush());
    }
    // The temporary file sits in the same folder, so the rename stays within one file system.
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        failed_ = true;
        engine::Log::Warning("Cannot keep painted art in " + folder_.string() +
                             "; painting it each run");
    }
}

}  // namespace hexapop
