#pragma once

namespace engine {

// With no session message bus to reach (no DBUS_SESSION_BUS_ADDRESS, no bus socket in
// XDG_RUNTIME_DIR), SDL's start-up asks the bus library for one, which then tries to launch a
// bus of its own: a fork and a search of PATH for the launcher, about 3 ms of every start, or a
// new bus daemon left running where the launcher is installed. Nothing on such a bus would serve
// the game (no input method or screensaver service is on a bus started that way), so this marks
// the bus as absent instead. Call before any thread starts: it sets an environment variable,
// which programs started from the game inherit. Returns whether it did.
bool SkipSessionBusLaunch();

}  // namespace engine
