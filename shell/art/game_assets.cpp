#include "shell/art/game_assets.h"

#include <map>
#include <memory>

#include "platform/core/log.h"
#include "shell/art/game_art.h"
#include "shell/art/game_sounds.h"

namespace hexapop {
namespace {

struct AssetCache {
    bool symbols = false;
    std::map<std::string, engine::SpriteRef> sprites;  // painted on first use, one by one
    bool synthesised = false;
    std::map<std::string, engine::AudioClipRef> sounds;
};

AssetCache& Cache() {
    static AssetCache cache;
    return cache;
}

engine::SpriteRef ToSprite(const std::string& name, SpriteArt art) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = art.image.width;
    sprite->height = art.image.height;
    sprite->pixelsPerUnit = art.pixelsPerUnit;
    // The art measures the pivot from the top edge; sprites measure it from the bottom.
    sprite->pivot = {art.pivotX, 1.0f - art.pivotY};
    sprite->image = std::make_shared<const engine::Image>(std::move(art.image));
    return sprite;
}

}  // namespace

engine::SpriteRef GameSprite(const std::string& name) {
    AssetCache& c = Cache();
    if (auto it = c.sprites.find(name); it != c.sprites.end()) return it->second;
    std::optional<SpriteArt> art = PaintGameSprite(name, c.symbols);
    if (!art) {
        engine::Log::Error("No sprite named '" + name + "'");
        return nullptr;
    }
    return c.sprites[name] = ToSprite(name, std::move(*art));
}

engine::AudioClipRef GameSound(const std::string& name) {
    AssetCache& c = Cache();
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

void SetColourBlindSymbols(bool on) {
    AssetCache& c = Cache();
    if (c.symbols == on) return;
    c.symbols = on;
    // Only the balls carry symbols. Sprites already handed out keep their pictures; the next
    // look-up (the next scene) gets the repainted ones.
    for (auto it = c.sprites.begin(); it != c.sprites.end();)
        it = it->first.rfind("ball", 0) == 0 ? c.sprites.erase(it) : std::next(it);
}

}  // namespace hexapop
