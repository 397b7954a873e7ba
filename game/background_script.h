#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace hexapop {

// Shows one of `Backgrounds`, chosen at random, on its object's UI image (or, behind the game's
// field, its sprite renderer); the C key chooses again.
class BackgroundScript : public engine::Component {
public:
    std::vector<engine::SpriteRef> Backgrounds;

    void Start() override;
    void Update() override;

private:
    void Choose();
};

}  // namespace hexapop
