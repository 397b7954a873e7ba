/*
 * Reads are answered from a map filled once in the constructor; setters and deletions edit that
 * map and raise `dirty_` only on a real change. `Flush` hands the whole map to the back end and
 * lowers the flag on success. `FlushWhenDue` puts a countdown in front of it, which any successful
 * write resets.
 */
#include "platform/prefs/preference_store.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/log.h"

namespace engine {
namespace {

// Equal values of the same kind; a number read from the file as unsigned equals the same int.
bool SameValue(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() == b.type()) return a == b;
    // A stored 5.0 does not match the int 5, though the library's == alone would say so; setting 5
    // thus replaces a value `GetInt` cannot read.
    return a.is_number_integer() && b.is_number_integer() && a == b;
}

}  // namespace

// `backend_` must stay declared before `values_`: members initialise in declaration order, and the
// load goes through the pointer just moved in.
PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceBackend> backend)
    : backend_(std::move(backend)), values_(backend_->LoadAll()) {}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const nlohmann::json& v = it->second;
    // Tested first because `is_number_integer` is also true for unsigned numbers: read as int64_t,
    // 2^64 - 1 would become -1 and pass the range check instead of giving `def`.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        return u <= std::uint64_t(std::numeric_limits<int>::max()) ? int(u) : def;
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        bool fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
        return fits ? int(i) : def;
    }
    return def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.is_string()) return std::string(def);
    return it->second.get<std::string>();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void PreferenceStore::Put(std::string_view key, nlohmann::json value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (!SameValue(it->second, value)) {
        // Writing the same value again (the score every frame) needs no write to disk.
        it->second = std::move(value);
        dirty_ = true;
    }
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Flush() {
    if (!dirty_) return true;
    std::string error;
    if (!backend_->SaveAll(values_, error)) {
        if (!writeFailing_) {
            Log::Warning("Preferences not saved: " + error + "; keeping them in memory");
            writeFailing_ = true;
        }
        return false;
    }
    if (writeFailing_) Log::Info("Preferences saved again");
    writeFailing_ = false;
    dirty_ = false;
    retryIn_ = 0;
    retryGap_ = 1;
    return true;
}

bool PreferenceStore::FlushWhenDue() {
    if (!dirty_) return true;
    if (retryIn_ > 0) {
        --retryIn_;
        return false;
    }
    if (Flush()) return true;
    constexpr int kLongestWait = 128;
    // The first failure sets `retryIn_` to 1 and `retryGap_` to 2, so one call is skipped and the
    // one after tries again; from the eighth failure in a row the wait is 128.
    retryIn_ = retryGap_;
    retryGap_ = std::min(retryGap_ * 2, kLongestWait);
    return false;
}

nlohmann::json PreferenceStore::AsJson() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values_) object[key] = value;
    return object;
}

}  // namespace engine
