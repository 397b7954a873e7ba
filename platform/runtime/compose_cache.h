#pragma once

#include <filesystem>

namespace engine {

// Lets the X keyboard input method keep the compose table it parses (the locale's dead-key and
// Compose-key sequences, about 10 ms to read at every start) in `folder`, so that later starts
// read it back in well under a millisecond. The table and what typing does are unchanged: the
// cache is the input method's own, keyed by the table file. Nothing is done when the person
// has chosen a cache already (XCOMPOSECACHE, or an existing ~/.compose-cache), or when the
// folder cannot be made. Call before any thread starts: it sets an environment variable, which
// programs started from the game inherit. Returns whether the cache was set up.
bool CacheComposeTableIn(const std::filesystem::path& folder);

}  // namespace engine
