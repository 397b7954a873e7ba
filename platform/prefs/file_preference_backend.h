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
// continues from an empty set; so is a file over kMaxBytes or nested deeper than kMaxDepth.
// A path that names anything but a regular file (a folder, a pipe, a device) is never read,
// renamed or replaced. Loading first removes the temporary files a killed save left behind.
class FilePreferenceBackend final : public PreferenceBackend {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    explicit FilePreferenceBackend(std::filesystem::path file);

    // Why `file` cannot serve as a preference file ("is a folder", ...), or empty when it is a
    // regular file or does not exist yet.
    static std::string CheckPath(const std::filesystem::path& file);

    PreferenceValues LoadAll() override;
    bool SaveAll(const PreferenceValues& values, std::string& error) override;

    const std::filesystem::path& path() const { return file_; }

    // The text a save writes for `values` (pretty-printed, ending in a newline).
    static std::string Serialise(const PreferenceValues& values);

private:
    // Moves the unreadable file out of the way; false when it could not be moved.
    bool SetAside(std::string& error);
    // Deletes "<file>.tmp-*" beside the file: one program writes its preference file at a time.
    void RemoveLeftoverTemporaries() const;

    std::filesystem::path file_;
    // A bad file that could not be moved aside at load: it must move before anything replaces it.
    bool setAsidePending_ = false;
    // The path names something other than a regular file: nothing is read or written.
    std::string refused_;
};

}  // namespace engine
