#pragma once

#include "platform/core/component.h"

namespace hexapop {

// The boot scene's start-up: sets the frame rate and creates the ad facade when created, then
// loads the first real scene when it starts. Nothing is on screen yet for a fade to hide, so the
// first scene shows at once, uncovered: the game starts without waiting on two fades.
class Bootstrap : public engine::Component {
public:
    int targetFrameRate = 60;
    bool preloadAds = true;
    int nextScene = 1;  // build index loaded at start: "Home"

    void Awake() override;
    void Start() override;
};

}  // namespace hexapop
