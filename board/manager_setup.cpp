// The board's setup: mode, colour lists and draws, the generated field and the level files.
#include <string>

#include "board/ball_script.h"
#include "board/level_map.h"
#include "board/manager_controller.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"

namespace hexapop {

// Awake needs the mode for StartRow and the height of row 0, Start for the kind of field. The
// stored value must not change between the two, or the field would be built on another mode's
// geometry.
void ManagerController::GetPlayType() {
    PlayType = rules::PlayTypeFromMenu(engine::PlayerPrefs::GetInt("TypePlay", 1), PlayType);
}

// Replaces the whole list, so colours that SetNewBall added are dropped.
void ManagerController::GetAllValueBall(int numTypeBall) {
    lsNumBall = rules::ColourList(numTypeBall);
}

// Gives each colour once, in rising order: balls of 4, 1 and 4 yield 1, 4. Ids without a sprite
// are left out, since a ball drawn with one could not be shown.
void ManagerController::ColoursOnField(std::vector<int>& out) const {
    std::array<bool, rules::kColourSlots> seen{};
    for (int r = 0; r < Balls.numRow(); ++r)
        for (int c = 0; c < Balls.numColl(); ++c)
            if (BallScript* b = Balls(r, c); b && b->Id >= 0 && b->Id < rules::kColourSlots)
                seen[static_cast<std::size_t>(b->Id)] = true;
    out.clear();
    for (int id = 0; id < rules::kColourSlots; ++id)
        if (seen[static_cast<std::size_t>(id)] && id < static_cast<int>(BallImgs.size()))
            out.push_back(id);
}

// Needs lsNumBall filled first. With the list 0, 1, 2 and counts 0, 3, 1 the field is not scanned;
// with all three counts at zero, the colours still lying on the field are handed over instead.
int ManagerController::GetTypeBall() {
    bool anyCounted = false;
    for (int id : lsNumBall)
        anyCounted = anyCounted || (id >= 0 && id < rules::kColourSlots && TypeBallCount[id] != 0);
    // The field is scanned only when no listed colour can be drawn.
    if (!anyCounted)
        ColoursOnField(fieldColours_);
    else
        fieldColours_.clear();
    return rules::DrawColour(lsNumBall, TypeBallCount, fieldColours_,
                             [](int n) { return engine::Random::Range(0, n); });
}

void ManagerController::InitFreeMap() {
    for (int r = 0; r < NumRowInit && r < NumRow; ++r) {
        // Row 0 starts unshifted, in step with the board's own IsOddRow, which ReSpawnBall flips
        // for each new row.
        bool odd = r % 2 == 1;
        for (int c = 0; c < NumCollInit; ++c) {
            int id = GetTypeBall();
            BallScript* b = GetBall(rules::CellCentre(InitPos, BallWidth, BallHeight, r, c, odd));
            if (!b) return;
            Balls(r, c) = b;
            b->SetId(id, r, c);
            b->circle()->SetEnabled(true);
            b->IsOddRow = odd;
        }
        // These columns copy the colour straight above, which gives touching pairs to aim at: row
        // 3, column 5 takes the colour of row 2, column 5. With the usual four rows this touches
        // just the last one.
        if (r >= 3)
            for (int c : {1, 2, 3, 5, 7, 9})
                if (c < NumCollInit && Balls(r, c) && Balls(r - 1, c))
                    Balls(r, c)->SetId(Balls(r - 1, c)->Id, r, c);
    }
}

bool ManagerController::Read(int mapId) {
    std::string path = "Map/map" + std::to_string(mapId);
    std::optional<std::string> text = engine::Resources::LoadText(path);
    std::optional<LevelGrid> grid;
    // The whole text is parsed before a ball is placed, so a malformed file leaves the grid
    // untouched.
    if (text) grid = ParseLevelMap(*text, NumColl, StartRow);
    if (!grid) {
        engine::Log::Error("Level " + std::to_string(mapId) + " could not be loaded (" + path +
                           (text ? " is not a level file)" : " is missing)"));
        return false;
    }
    for (int r = StartRow; r <= kLevelMapLastRow && r < NumRow; ++r) {
        bool odd = r % 2 == 1;
        // The last two columns stay empty: with 11 columns, c runs from 0 to 8.
        for (int c = 0; c <= NumColl - 3; ++c) {
            int id = grid->Id(r, c);
            // A negative id marks an empty cell. Ids are one below the file's values, so a 5 in
            // the file is colour 4 here and the warning adds the 1 back.
            if (id < 0) continue;
            if (id >= static_cast<int>(BallImgs.size())) {
                // A colour with no sprite cannot be shown or matched sensibly: leave it out.
                engine::Log::Warning(path + ": value " + std::to_string(id + 1) + " has no colour");
                continue;
            }
            BallScript* b = GetBall(rules::CellCentre(InitPos, BallWidth, BallHeight, r, c, odd));
            if (!b) return false;
            Balls(r, c) = b;
            b->IsOddRow = odd;
            b->SetId(id, r, c);
            b->circle()->SetEnabled(true);
        }
    }
    return true;
}

// A missing entry reads as 1, but Free and Time store 0, so code that needs a real level number
// goes through SanitisedLevel.
int ManagerController::Level() const {
    return engine::PlayerPrefs::GetInt("Level", 1);
}

void ManagerController::Level(int level) {
    engine::PlayerPrefs::SetInt("Level", level);
}

// A stored 4, for example, is played as 3. The preference itself is not corrected.
int ManagerController::SanitisedNumTypeBall(int stored) const {
    if (stored == 3 || stored == 5 || stored == 7) return stored;
    engine::Log::Warning("Stored NumTypeBall " + std::to_string(stored) +
                         " is not 3, 5 or 7: playing with 3 colours");
    return 3;
}

// CheckBallNoDown uses the result minus 1 as an index into the star list, so a level of 0 would
// reach before its start. The stored value stays as it is, and each call with a bad one warns
// again.
int ManagerController::SanitisedLevel() const {
    int level = Level();
    if (level >= 1 && level <= rules::kLevelCount) return level;
    engine::Log::Warning("Stored Level " + std::to_string(level) +
                         " is not 1 to 45: playing level 1");
    return 1;
}

}  // namespace hexapop
