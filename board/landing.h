#pragma once

#include "board/board_rules.h"
#include "board/shot_path.h"
#include "platform/core/math.h"

namespace hexapop {

// How a landing ends: the ball takes a cell, or it is thrown away because it came to rest
// below row 14 while the field is halted, outside the grid, or with no free cell beside it.
enum class LandingKind { Cell, TooLow, Outside, NoRoom };

// Where a landing ball ends up. `cell`, `isOddRow` and `position` are filled whatever the kind:
// the landing code names the ball after the cell even when it throws it away.
struct Landing {
    LandingKind kind = LandingKind::Outside;
    rules::Cell cell;
    bool isOddRow = false;
    engine::Vec3 position;
    bool kept() const { return kind == LandingKind::Cell; }
};

// A shot fired now: the path it flies and where it lands (nothing kept when the path touches
// nothing).
struct ShotForecast {
    ShotPath path;
    Landing landing;
};

}  // namespace hexapop
