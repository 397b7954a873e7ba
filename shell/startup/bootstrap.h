#pragma once

#include "platform/core/component.h"

namespace hexapop {

// The boot scene's start-up: sets the frame rate and creates the ad facade when created, then
// covers the screen with the transition's fade and loads the first real scene when it starts.
class Bootstrap : public engine::Component {
public:
    int targetFrameRate = 60;
    bool preloadAds = true;
    int nextScene = 1;  // build index loaded after the boot fade: "Home"

    void Awake() override;
    void Start() override;
};

}  // namespace hexapop
