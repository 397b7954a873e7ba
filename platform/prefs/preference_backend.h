#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Every stored preference by key, in key order so that files and dumps come out the same on
// every run. Values are kept as the JSON they were read as, whatever their type.
using PreferenceValues = std::map<std::string, nlohmann::json, std::less<>>;

// Where preferences live between runs. The store loads the whole set once and saves the whole
// set whenever it flushes; a back end never sees single keys.
class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;

    // Every stored value. A store that does not exist yet, or could not be read, gives an empty
    // set (the back end reports why in the log).
    virtual PreferenceValues LoadAll() = 0;

    // Replaces the stored set with `values`. On failure returns false and sets `error` to a
    // one-line reason; what was stored before is left intact.
    virtual bool SaveAll(const PreferenceValues& values, std::string& error) = 0;
};

}  // namespace engine
