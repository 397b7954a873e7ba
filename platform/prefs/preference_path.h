#pragma once

#include <filesystem>

namespace engine {

// Where the preferences file lives when no --prefs FILE is given:
// $XDG_DATA_HOME/hexapop/prefs.json when that is set to an absolute path, else
// ~/.local/share/hexapop/prefs.json. The folder is created by the first save, not here.
std::filesystem::path DefaultPreferencePath();

}  // namespace engine
