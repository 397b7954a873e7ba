#pragma once

#include "platform/core/component.h"

namespace hexapop {

// On the pooled pop effect: returns its object to the pool 1.4 s of game time after it was
// taken out.
class EffectDestroy : public engine::Component {
public:
    // Returns the object to the pool.
    void Hide();

    void OnEnable() override;
};

}  // namespace hexapop
