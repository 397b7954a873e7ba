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
    bool painted = false;
    std::map<std::string, engine::SpriteRef> sprites;
    bool synthesised = false;
    std::map<std::string, engine::AudioClipRef> sounds;
};

AssetCache& Cache() {
    static AssetCache cache;
    return cache;
}

void Paint(AssetCache& c) {
    c.sprites.clear();
    for (auto& [name, art] : PaintGameArt(c.symbols)) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        sprite->width = art.image.width;
        sprite->height = art.image.height;
        sprite->pixelsPerUnit = art.pixelsPerUnit;
        // The art measures the pivot from the top edge; sprites measure it from the bottom.
        sprite->pivot = {art.pivotX, 1.0f - art.pivotY};
        sprite->image = std::make_shared<const engine::Image>(std::move(art.image));
        c.sprites[name] = std::move(sprite);
    }
    c.painted = true;
}

}  // namespace

engine::SpriteRef GameSprite(const std::string& name) {
    AssetCache& c = Cache();
    if (!c.painted) Paint(c);
    auto it = c.sprites.find(name);
    if (it == c.sprites.end()) {
        engine::Log::Error("No sprite named '" + name + "'");
        return nullptr;
    }
    return it->second;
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
    if (c.symbols == on && c.painted) return;
    c.symbols = on;
    // Sprites already handed out keep their pictures; new look-ups get the repainted ones.
    if (c.painted) Paint(c);
}

}  // namespace hexapop
