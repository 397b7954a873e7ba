// The stored star list on any text: always 45 entries, each -1..3 once written back, and what
// it writes reads back the same without mending.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/star_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    hexapop::StarListRead read = hexapop::ParseStarList(text);
    if (read.levels.size() != std::size_t(hexapop::kLevelCount)) std::abort();
    std::string stored = hexapop::FormatStarList(read.levels);
    hexapop::StarListRead again = hexapop::ParseStarList(stored);
    if (again.mended || again.levels != read.levels) std::abort();
    return 0;
}
