/*
 * Keeps the star list as a single text in the player preferences and leaves its format to the star
 * list functions. Reading does not write back, so a mended list reaches the store only through
 * Write.
 */
#include "board/level_progress.h"

#include <string>

#include "board/star_list.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace hexapop {

std::vector<int> LevelProgress::Read() {
    StarListRead read = ParseStarList(engine::PlayerPrefs::GetString(kKey, ""));
    if (read.mended)
        engine::Log::Warning(
            "LevelInfor: stored list had " + std::to_string(read.entries) + " entries, " +
            std::to_string(read.unreadable) +
            " not integers; read as 45 entries, stored again at the next level clear");
    return read.levels;
}

void LevelProgress::Write(const std::vector<int>& levels) {
    engine::PlayerPrefs::SetString(kKey, FormatStarList(levels));
}

}  // namespace hexapop
