#pragma once

#include <vector>

namespace hexapop {

// The Adventure star list in the preference store ("LevelInfor"): one entry per level, -1
// locked, 0 open, 1..3 stars. The board stores a cleared level's stars here; the level map
// reads it through `LevelController::ReadLevel`, which comes here too.
class LevelProgress {
public:
    // The stored list, 45 entries; a stored text that had to be mended logs one warning and
    // stays as it is until the next Write.
    static std::vector<int> Read();
    static void Write(const std::vector<int>& levels);

    static constexpr const char* kKey = "LevelInfor";
};

}  // namespace hexapop
