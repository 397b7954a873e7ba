#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/render/sprite.h"

namespace hexapop {

// The game's sprites by name (see game_art.h for the names), painted once on first use.
// An unknown name logs an error and gives nullptr.
engine::SpriteRef GameSprite(const std::string& name);

// The game's sound clips by name (see game_sounds.h), synthesised once on first use.
engine::AudioClipRef GameSound(const std::string& name);

// Paints the art at `scale` of its 1080 x 1920 reference size (the window's, at most 1), so that
// its memory follows the window. Sprites keep their nominal sizes. Set before the first sprite.
void SetArtScale(float scale);

// Keeps painted sprites in `root` (the user's cache folder), to load rather than paint them on
// the next start.
void KeepPaintedArtIn(const std::filesystem::path& root);

// Starts painting (or loading) every sprite not made yet on a worker thread, the `first` ones
// first, so that no frame stops to paint them (the desktop calls it before the window opens).
// GameSprite then has the worker make the sprite it asks for next, and waits for it; nothing
// else paints until the worker is done.
void PrepareArtAhead(const std::vector<std::string>& first);
// Has the worker leave what it has not made yet, and waits for it (before the program ends).
void StopArtAhead();

// Paints (or loads) one sprite that was not asked for yet, or at the end synthesises the sounds
// or a tune, ahead of need; false once everything is ready. The desktop loop calls it while the
// window is still, so that no scene stops to paint or synthesise.
bool PrepareNextAsset();

// The music loops by name (see game_music.h), each synthesised once on first use.
engine::AudioClipRef GameMusic(const std::string& name);

// Starts making the sounds and the music on a worker thread, so that no frame waits for them
// (the desktop calls it before the window opens). GameSound and GameMusic then wait for the
// worker if it is not done yet; GameMusicWhenReady does not.
void PrepareSoundsAhead();
// GameMusic(name), or nothing while the worker is still making it.
std::optional<engine::AudioClipRef> GameMusicWhenReady(const std::string& name);

// Paints ball symbols for colour-blind players (a setting; off by default).
void SetColourBlindSymbols(bool on);

}  // namespace hexapop
