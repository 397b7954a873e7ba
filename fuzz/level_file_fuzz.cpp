// The level-file reader on any text, for both board widths and every first row: it returns a
// full grid of valid colour ids or nothing, and never throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/level_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int numColl : {11, 13}) {
        for (int startRow : {0, 3}) {
            auto grid = hexapop::ParseLevelMap(text, numColl, startRow);
            if (!grid) continue;
            if (grid->numColl != numColl ||
                grid->ids.size() != std::size_t(hexapop::kLevelGridRows * numColl))
                std::abort();
            for (int id : grid->ids)
                if (id < hexapop::kLevelEmpty) std::abort();
        }
    }
    return 0;
}
