#pragma once

#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

// The preference calls the game makes, forwarded to the store the application installed. Until
// one is installed (and after `Install(nullptr)`) a built-in in-memory store answers, so code
// under test never needs a file.
class PlayerPrefs {
public:
    // Makes `store` the one every call reaches; the caller keeps it alive while installed.
    static void Install(PreferenceStore* store);
    static PreferenceStore& Store();

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes any change now (see `PreferenceStore::Flush`).
    static void Save();
};

}  // namespace engine
