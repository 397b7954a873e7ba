#pragma once

namespace hexapop {

// The developer keys: W opens the level-complete panel, G ends the game, P pauses from any
// state, C picks another background. Live in headless runs and with --debug-keys; a normal
// desktop run ignores W, G and C, and P is then only the player's pause key.
bool DebugKeysEnabled();
void SetDebugKeysEnabled(bool enabled);

}  // namespace hexapop
