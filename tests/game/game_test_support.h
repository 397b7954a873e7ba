#pragma once

#include <memory>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"

namespace hexapop::testing {

// A world with its own in-memory preferences, stepped 1/60 s a frame like a headless run.
class GameWorld {
public:
    GameWorld() : store_(std::make_unique<engine::MemoryPreferenceBackend>()) {
        engine::PlayerPrefs::Install(&store_);
        engine::Time::SetTimeScale(1);
    }
    ~GameWorld() {
        engine::Time::SetTimeScale(1);
        engine::PlayerPrefs::Install(nullptr);
    }

    engine::World& world() { return world_; }
    engine::PreferenceStore& prefs() { return store_; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Step(kFrame);
    }
    // Steps whole frames until `seconds` of real time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    engine::PreferenceStore store_;
    engine::World world_;
};

}  // namespace hexapop::testing
