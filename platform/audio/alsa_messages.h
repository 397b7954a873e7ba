#pragma once

namespace engine {

// The system sound library (ALSA) prints its own errors on the terminal while the sound device
// is looked for: eight lines on a machine with no sound card, at every start, before the game's
// one warning that it plays silently. This turns those messages off. Does nothing when the
// library is not there. Safe to call more than once.
void QuietAlsaMessages();

}  // namespace engine
