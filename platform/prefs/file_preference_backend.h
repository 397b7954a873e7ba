#pragma once

#include <filesystem>
#include <string>

#include "platform/prefs/preference_backend.h"

namespace engine {

// Keeps preferences in one JSON object file (integers as numbers, texts as strings).
//
// Saving is atomic: the new content goes to a temporary file in the same folder, is synced,
// renamed over the old file, and the folder is synced, so a crash at any moment leaves either
// the old or the new file. A file that does not parse as a JSON object is moved aside to
// "<file>.corrupt-N" (a fresh N, never reusing an earlier name) with a warning, and loading
// continues from an empty set.
class FilePreferenceBackend final : public PreferenceBackend {
public:
    explicit FilePreferenceBackend(std::filesystem::path file);

    PreferenceValues LoadAll() override;
    bool SaveAll(const PreferenceValues& values, std::string& error) override;

    const std::filesystem::path& path() const { return file_; }

    // The text a save writes for `values` (pretty-printed, ending in a newline).
    static std::string Serialise(const PreferenceValues& values);

private:
    // Moves the unreadable file out of the way; false when it could not be moved.
    bool SetAside(std::string& error);

    std::filesystem::path file_;
    // A bad file that could not be moved aside at load: it must move before anything replaces it.
    bool setAsidePending_ = false;
};

}  // namespace engine
