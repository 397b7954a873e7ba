#pragma once

#include <string>

#include "platform/prefs/preference_backend.h"

namespace engine {

// Keeps preferences in memory only: for tests, and for runs that must leave no file behind.
class MemoryPreferenceBackend final : public PreferenceBackend {
public:
    MemoryPreferenceBackend() = default;
    explicit MemoryPreferenceBackend(PreferenceValues initial) : saved_(std::move(initial)) {}

    PreferenceValues LoadAll() override { return saved_; }
    bool SaveAll(const PreferenceValues& values, std::string&) override {
        saved_ = values;
        ++saveCount_;
        return true;
    }

    // What the last save wrote (or the initial set).
    const PreferenceValues& saved() const { return saved_; }
    // How many saves reached this back end.
    int saveCount() const { return saveCount_; }

private:
    PreferenceValues saved_;
    int saveCount_ = 0;
};

}  // namespace engine
