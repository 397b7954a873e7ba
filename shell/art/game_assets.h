#pragma once

#include <string>

#include "platform/audio/audio.h"
#include "platform/render/sprite.h"

namespace hexapop {

// The game's sprites by name (see game_art.h for the names), painted once on first use.
// An unknown name logs an error and gives nullptr.
engine::SpriteRef GameSprite(const std::string& name);

// The game's sound clips by name (see game_sounds.h), synthesised once on first use.
engine::AudioClipRef GameSound(const std::string& name);

// Paints ball symbols for colour-blind players (a setting; off by default).
void SetColourBlindSymbols(bool on);

}  // namespace hexapop
