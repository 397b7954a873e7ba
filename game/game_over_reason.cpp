/*
 * Maps a game-over reason to two separate strings: GameOverReasonText gives the line the panel
 * shows, and GameOverReasonName a short key for the state dump, so display wording can change
 * without altering the dump.
 */
#include "game/game_over_reason.h"

namespace hexapop {

const char* GameOverReasonText(GameOverReason reason) {
    switch (reason) {
        case GameOverReason::None:
            return "";
        case GameOverReason::DangerLine:
            return "The balls reached the danger line";
        case GameOverReason::LastRow:
            return "The field reached the last row";
        case GameOverReason::TimeUp:
            return "Time's up!";
    }
    // Gives a value outside the enum a defined result.
    return "";
}

const char* GameOverReasonName(GameOverReason reason) {
    switch (reason) {
        case GameOverReason::None:
            return "none";
        case GameOverReason::DangerLine:
            return "dangerLine";
        case GameOverReason::LastRow:
            return "lastRow";
        case GameOverReason::TimeUp:
            return "timeUp";
    }
    return "";
}

}  // namespace hexapop
