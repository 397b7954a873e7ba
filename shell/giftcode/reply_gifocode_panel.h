#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace hexapop {

// The reply panel of the gift-code panel: shows the server's answer until its exit button.
class ReplyGifocodePanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> successEffect;  // hidden whenever the panel is enabled

    void BtnExitClick();
    void OnEnable() override;
};

}  // namespace hexapop
