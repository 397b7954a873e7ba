/*
 * Holds the one flag, off by default, that gates the developer keys.
 */
#include "game/debug_keys.h"

namespace hexapop {
namespace {
bool g_debugKeys = false;
}  // namespace

bool DebugKeysEnabled() {
    return g_debugKeys;
}

void SetDebugKeysEnabled(bool enabled) {
    g_debugKeys = enabled;
}

}  // namespace hexapop
