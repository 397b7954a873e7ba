#pragma once

namespace hexapop {

// The game modes as the board numbers them (the stored "TypePlay" uses the menu's numbering
// instead: 1 Arcade, 2 Time Rush, 3 Adventure).
enum class PlayTypes { Free = 1, Map = 2, Time = 3 };

}  // namespace hexapop
