#pragma once

#include <filesystem>
#include <string>

namespace hexapop {

// The assets folder to run with: `given` (--assets) when not empty; else the one installed with
// the program (<prefix>/share/hexapop/assets beside <prefix>/bin/hexapop); else the source tree
// the program was built from.
std::filesystem::path FindAssetsFolder(const std::string& given);

}  // namespace hexapop
