#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/prefs/preference_backend.h"

namespace engine {

// The player's saved settings and progress: integer and text values by key, loaded once from a
// back end and written back by `Flush` only when something changed since the last write. A write
// that fails is logged once, the values stay in memory and the next `Flush` tries again; the
// flush made after every frame (`FlushWhenDue`) backs off instead, so that a folder that stays
// read-only or a full disk is not written to sixty times a second. Main thread only.
class PreferenceStore {
public:
    // Loads every value from `backend` at once.
    explicit PreferenceStore(std::unique_ptr<PreferenceBackend> backend);

    // The stored integer, or `def` when the key is absent or holds something else.
    int GetInt(std::string_view key, int def = 0) const;
    // The stored text, or `def` when the key is absent or holds something else.
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value through the back end if anything changed since the last good write.
    // Returns false only when a write was needed and failed.
    bool Flush();
    // `Flush` for the end of every frame: after a failed write the next try waits for 1, 2, 4 ...
    // calls, at most 128 (about two seconds of frames). A good write ends the waiting.
    bool FlushWhenDue();
    bool dirty() const { return dirty_; }

    // Every value as one JSON object in key order, for the state dump.
    nlohmann::json AsJson() const;
    const PreferenceValues& values() const { return values_; }
    PreferenceBackend& backend() { return *backend_; }

private:
    void Put(std::string_view key, nlohmann::json value);

    std::unique_ptr<PreferenceBackend> backend_;
    PreferenceValues values_;
    bool dirty_ = false;
    // Set after a failed write so a folder that stays read-only logs once, not every frame.
    bool writeFailing_ = false;
    // Calls of `FlushWhenDue` to let pass before its next try, and the wait after that one.
    int retryIn_ = 0;
    int retryGap_ = 1;
};

}  // namespace engine
