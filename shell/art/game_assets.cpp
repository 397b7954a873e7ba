#include "shell/art/game_assets.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/gfx/image.h"
#include "shell/art/art_disk_cache.h"
#include "shell/art/art_kit.h"
#include "shell/art/game_art.h"
#include "shell/art/game_music.h"
#include "shell/art/game_sounds.h"

namespace hexapop {
namespace {

// The sounds and both music loops, made on a worker thread (see PrepareSoundsAhead).
struct SoundBatch {
    std::map<std::string, engine::AudioClip> sounds;
    std::map<std::string, engine::AudioClip> music;
};

// Sprites painted (or loaded) on a worker thread (see PrepareArtAhead). While it works no
// other thread paints: the art's shared pieces and its lettering are the painter's own.
struct ArtAhead {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> order;         // what the worker makes, in this order
    std::map<std::string, SpriteArt> made;  // made and not yet taken
    std::optional<std::string> wanted;      // asked for now: made next
    std::vector<std::string> tried;         // made or failed, in the order done
    bool finished = false;
    bool stop = false;  // the program ends: leave the rest
    std::thread worker;

    // Makes every sprite of `order`, or the one wanted first.
    void Work(std::optional<std::filesystem::path> root, float scale, bool symbols);
};

struct AssetCache {
    bool symbols = false;
    float scale = 1;                                // of the window to the 1080 x 1920 reference
    std::optional<std::filesystem::path> diskRoot;  // painted art kept between runs
    std::optional<ArtDiskCache> disk;
    std::size_t nextToPrepare = 0;
    std::map<std::string, engine::SpriteRef> sprites;  // painted on first use, one by one
    bool synthesised = false;
    std::map<std::string, engine::AudioClipRef> sounds;
    std::map<std::string, engine::AudioClipRef> music;  // synthesised on first use, one by one
    std::future<SoundBatch> ahead;  // sounds being made on a worker; valid until adopted
    // While sprites remain to be painted, what they have in common (button bodies, ball shapes)
    // is kept for the next: painted one by one, they share it as a whole set does.
    std::optional<art::SharedPieces> pieces;
    std::unique_ptr<ArtAhead> artAhead;  // set while a worker paints the sprites
};

AssetCache& Cache() {
    static AssetCache cache;
    return cache;
}

// A sprite loaded from the disk cache, else painted (and kept there).
std::optional<SpriteArt> LoadOrPaint(ArtDiskCache* disk, const std::string& name, bool symbols,
                                     float scale) {
    if (auto kept = disk ? disk->Load(name) : std::nullopt) return kept;
    std::optional<SpriteArt> art = PaintGameSprite(name, symbols, scale);
    if (art && disk) disk->Store(name, *art);
    return art;
}

void ArtAhead::Work(std::optional<std::filesystem::path> root, float scale, bool symbols) {
    art::SharedPieces pieces;  // this thread's own, for the whole set
    std::optional<ArtDiskCache> disk;
    if (root) disk.emplace(*root, scale, symbols);
    std::vector<std::string> left(order.rbegin(), order.rend());  // the next at the back
    for (;;) {
        std::string name;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stop) break;
            if (wanted) {
                if (auto it = std::find(left.begin(), left.end(), *wanted); it != left.end()) {
                    name = *it;
                    left.erase(it);
                }
                wanted.reset();
            }
        }
        if (name.empty()) {
            if (left.empty()) break;
            name = left.back();
            left.pop_back();
        }
        std::optional<SpriteArt> art = LoadOrPaint(disk ? &*disk : nullptr, name, symbols, scale);
        std::lock_guard<std::mutex> lock(mutex);
        if (art) made.emplace(name, std::move(*art));
        tried.push_back(name);
        changed.notify_all();
    }
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    changed.notify_all();
}

engine::SpriteRef ToSprite(const std::string& name, SpriteArt art, float scale) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    // The art is painted at the window's scale; the sprite keeps its nominal size in reference
    // pixels (and so its size in the world and the UI), whatever its picture's own size.
    sprite->width = int(std::lround(float(art.image.width) / scale));
    sprite->height = int(std::lround(float(art.image.height) / scale));
    sprite->pixelsPerUnit = art.pixelsPerUnit / scale;
    // The art measures the pivot from the top edge; sprites measure it from the bottom.
    sprite->pivot = {art.pivotX, 1.0f - art.pivotY};
    sprite->image = std::make_shared<const engine::Image>(std::move(art.image));
    return sprite;
}

// A tune from the disk cache, else synthesised (and kept there); empty for an unknown name.
engine::AudioClip LoadOrSynthesiseMusic(ArtDiskCache* disk, const std::string& name) {
    if (auto kept = disk ? disk->LoadClip(name) : std::nullopt) return std::move(*kept);
    engine::AudioClip clip = SynthesiseMusic(name);
    if (disk && !clip.samples.empty()) disk->StoreClip(name, clip);
    return clip;
}

// Takes over what the worker made, waiting for it if it is still at work.
void AdoptSoundsAhead(AssetCache& c) {
    if (!c.ahead.valid()) return;
    SoundBatch batch = c.ahead.get();
    if (!c.synthesised) {
        for (auto& [n, clip] : batch.sounds)
            c.sounds[n] = std::make_shared<const engine::AudioClip>(std::move(clip));
        c.synthesised = true;
    }
    for (auto& [n, clip] : batch.music)
        if (!c.music.count(n) && !clip.samples.empty())
            c.music[n] = std::make_shared<const engine::AudioClip>(std::move(clip));
}

// Takes what the art worker made so far into the cache. With `wait`, first has it make that
// sprite next and waits until it has (or has ended); with `toTheEnd`, waits until it has made
// them all. Once the worker has ended it is dropped.
void AdoptArtAhead(AssetCache& c, const std::string* wait, bool toTheEnd) {
    ArtAhead* a = c.artAhead.get();
    if (!a) return;
    std::map<std::string, SpriteArt> made;
    bool finished = false;
    {
        std::unique_lock<std::mutex> lock(a->mutex);
        auto done = [a, wait] {
            return a->finished ||
                   std::find(a->tried.begin(), a->tried.end(), *wait) != a->tried.end();
        };
        if (toTheEnd) {
            a->changed.wait(lock, [a] { return a->finished; });
        } else if (wait && !done()) {
            a->wanted = *wait;
            a->changed.wait(lock, done);
        }
        made.swap(a->made);
        finished = a->finished;
    }
    for (auto& [n, art] : made)
        if (!c.sprites.count(n)) c.sprites[n] = ToSprite(n, std::move(art), c.scale);
    if (finished) {
        a->worker.join();
        c.artAhead.reset();
    }
}

bool SoundsAheadAtWork(const AssetCache& c) {
    return c.ahead.valid() &&
           c.ahead.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

}  // namespace

engine::SpriteRef GameSprite(const std::string& name) {
    AssetCache& c = Cache();
    if (auto it = c.sprites.find(name); it != c.sprites.end()) return it->second;
    if (c.artAhead) {
        AdoptArtAhead(c, &name, false);
        if (auto it = c.sprites.find(name); it != c.sprites.end()) return it->second;
        AdoptArtAhead(c, nullptr, true);  // this thread paints only once the worker is done
    }
    if (c.diskRoot && !c.disk) c.disk.emplace(*c.diskRoot, c.scale, c.symbols);
    std::optional<SpriteArt> art = c.disk ? c.disk->Load(name) : std::nullopt;
    if (!art) {
        if (!c.pieces) c.pieces.emplace();
        art = PaintGameSprite(name, c.symbols, c.scale);
        if (!art) {
            engine::Log::Error("No sprite named '" + name + "'");
            return nullptr;
        }
        if (c.disk) c.disk->Store(name, *art);
    }
    engine::SpriteRef sprite = c.sprites[name] = ToSprite(name, std::move(*art), c.scale);
    if (c.sprites.size() >= kGameArtNames.size()) c.pieces.reset();  // nothing left to share
    return sprite;
}

void SetArtScale(float scale) {
    AssetCache& c = Cache();
    scale = std::clamp(scale, 0.1f, 1.0f);
    if (scale == c.scale) return;
    AdoptArtAhead(c, nullptr, true);
    c.scale = scale;
    c.sprites.clear();
    c.disk.reset();
    c.pieces.reset();
    c.nextToPrepare = 0;
}

void KeepPaintedArtIn(const std::filesystem::path& root) {
    AssetCache& c = Cache();
    AdoptArtAhead(c, nullptr, true);
    c.diskRoot = root;
    c.disk.reset();
}

void PrepareArtAhead(const std::vector<std::string>& first) {
    AssetCache& c = Cache();
    if (c.artAhead) return;
    auto a = std::make_unique<ArtAhead>();
    auto add = [&](std::string_view name) {
        bool known =
            std::find(kGameArtNames.begin(), kGameArtNames.end(), name) != kGameArtNames.end();
        if (known && !c.sprites.count(std::string(name)) &&
            std::find(a->order.begin(), a->order.end(), name) == a->order.end())
            a->order.emplace_back(name);
    };
    for (const std::string& name : first) add(name);
    for (std::string_view name : kGameArtNames) add(name);
    if (a->order.empty()) return;
    c.pieces.reset();  // the worker has its own
    a->worker = std::thread(&ArtAhead::Work, a.get(), c.diskRoot, c.scale, c.symbols);
    c.artAhead = std::move(a);
}

void StopArtAhead() {
    AssetCache& c = Cache();
    if (!c.artAhead) return;
    {
        std::lock_guard<std::mutex> lock(c.artAhead->mutex);
        c.artAhead->stop = true;
    }
    AdoptArtAhead(c, nullptr, true);
}

bool PrepareNextAsset() {
    AssetCache& c = Cache();
    if (c.artAhead) {
        AdoptArtAhead(c, nullptr, false);
        if (c.artAhead) return true;
    }
    while (c.nextToPrepare < kGameArtNames.size()) {
        std::string name(kGameArtNames[c.nextToPrepare++]);
        if (c.sprites.count(name)) continue;
        GameSprite(name);
        return true;
    }
    c.pieces.reset();
    // Then the sounds, synthesised all at once, and the music, a tune at a time (or whatever
    // the worker made, once it is done).
    if (SoundsAheadAtWork(c)) return true;
    AdoptSoundsAhead(c);
    if (!c.synthesised) {
        GameSound(std::string(kGameSoundNames[0]));
        return true;
    }
    for (std::string_view tune : kMusicNames)
        if (!c.music.count(std::string(tune))) {
            GameMusic(std::string(tune));
            return true;
        }
    return false;
}

engine::AudioClipRef GameSound(const std::string& name) {
    AssetCache& c = Cache();
    AdoptSoundsAhead(c);
    if (!c.synthesised) {
        for (auto& [n, clip] : SynthesiseGameSounds())
            c.sounds[n] = std::make_shared<const engine::AudioClip>(std::move(clip));
        c.synthesised = true;
    }
    auto it = c.sounds.find(name);
    if (it == c.sounds.end()) {
        engine::Log::Error("No sound named '" + name + "'");
        return nullptr;
    }
    return it->second;
}

engine::AudioClipRef GameMusic(const std::string& name) {
    AssetCache& c = Cache();
    AdoptSoundsAhead(c);
    if (auto it = c.music.find(name); it != c.music.end()) return it->second;
    if (c.diskRoot && !c.disk) c.disk.emplace(*c.diskRoot, c.scale, c.symbols);
    engine::AudioClip clip = LoadOrSynthesiseMusic(c.disk ? &*c.disk : nullptr, name);
    if (clip.samples.empty()) {
        engine::Log::Error("No music named '" + name + "'");
        return nullptr;
    }
    return c.music[name] = std::make_shared<const engine::AudioClip>(std::move(clip));
}

std::optional<engine::AudioClipRef> GameMusicWhenReady(const std::string& name) {
    if (SoundsAheadAtWork(Cache())) return std::nullopt;
    return GameMusic(name);
}

void PrepareSoundsAhead() {
    AssetCache& c = Cache();
    if (c.ahead.valid() || c.synthesised) return;
    // The worker has a disk cache of its own; it only reads and writes the music's files.
    std::optional<std::filesystem::path> root = c.diskRoot;
    float scale = c.scale;
    bool symbols = c.symbols;
    c.ahead = std::async(std::launch::async, [root, scale, symbols] {
        SoundBatch batch;
        batch.sounds = SynthesiseGameSounds();
        std::optional<ArtDiskCache> disk;
        if (root) disk.emplace(*root, scale, symbols);
        for (std::string_view tune : kMusicNames)
            batch.music.emplace(std::string(tune),
                                LoadOrSynthesiseMusic(disk ? &*disk : nullptr, std::string(tune)));
        return batch;
    });
}

void SetColourBlindSymbols(bool on) {
    AssetCache& c = Cache();
    if (c.symbols == on) return;
    AdoptArtAhead(c, nullptr, true);
    c.symbols = on;
    c.disk.reset();
    c.nextToPrepare = 0;
    // Only the balls carry symbols. Sprites already handed out keep their pictures; the next
    // look-up (the next scene) gets the repainted ones.
    for (auto it = c.sprites.begin(); it != c.sprites.end();)
        it = it->first.rfind("ball", 0) == 0 ? c.sprites.erase(it) : std::next(it);
}

}  // namespace hexapop
