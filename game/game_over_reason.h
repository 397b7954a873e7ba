#pragma once

namespace hexapop {

// Why a game ended, for the line under the game-over panel's title.
enum class GameOverReason {
    None,        // no reason given (the developer key G)
    DangerLine,  // balls rested on the danger line
    LastRow,     // the field reached the last row
    TimeUp,      // Time Rush's clock ran out
};

// The panel's line for `reason`; empty for None.
const char* GameOverReasonText(GameOverReason reason);
// The dump's name of `reason`.
const char* GameOverReasonName(GameOverReason reason);

}  // namespace hexapop
