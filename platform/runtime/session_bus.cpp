/*
 * Looks for a session bus in two places and, finding neither, sets an address that tells the bus
 * library not to connect.
 */
#include "platform/runtime/session_bus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

bool SkipSessionBusLaunch() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return false;
    // Where the bus library looks next, before launching one.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        // With `ec`, a failed lookup counts as no socket instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) return false;
    }
    return setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
}

}  // namespace engine
