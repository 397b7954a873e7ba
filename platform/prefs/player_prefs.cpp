/*
 * Each static call looks up its target store at the moment it runs, so installing another store
 * redirects the very next call. No values are carried from one store to the other when that
 * happens.
 */
#include "platform/prefs/player_prefs.h"

#include <memory>

#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/preference_store.h"

namespace engine {
namespace {

PreferenceStore* installed = nullptr;

// Built on first use and kept until the program ends, so values set before an install stay here
// and show again after `Install(nullptr)`.
PreferenceStore& Fallback() {
    static PreferenceStore store(std::make_unique<MemoryPreferenceBackend>());
    return store;
}

}  // namespace

void PlayerPrefs::Install(PreferenceStore* store) {
    installed = store;
}

PreferenceStore& PlayerPrefs::Store() {
    return installed ? *installed : Fallback();
}

int PlayerPrefs::GetInt(std::string_view key, int def) {
    return Store().GetInt(key, def);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Flush();
}

}  // namespace engine
