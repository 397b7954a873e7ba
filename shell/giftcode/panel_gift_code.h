#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace hexapop {

// The gift-code panel: sends the typed code to the gift-code server in one HTTPS GET and shows
// the server's answer, or "Have connect error!", in the reply panel. Hiding the panel abandons
// a running request.
class PanelGiftCode : public engine::Component {
public:
    static constexpr const char* kConnectError = "Have connect error!";

    engine::Ref<engine::InputField> textGiftCode;
    engine::Ref<engine::GameObject> btnSubmit;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> replyPanel;  // outside this panel
    engine::Ref<engine::Text> txtReply;
    std::string urlText;  // server base address + "/api/giftcode/submit?code="

    // Button targets.
    void Submit();
    void Exit();

    // The submit routine: request, wait, then the reply or the connection error.
    engine::Routine StartSubmit();

    void Awake() override;
    void OnEnable() override;
    const char* DumpSection() const override { return "giftcode"; }
    void DumpState(nlohmann::json& out) const override;

private:
    void Processjson(const std::string& jsonString);
    void ShowControls();
    void ShowReply(const std::string& text);
    bool waiting_ = false;
    int requests_ = 0;
};

}  // namespace hexapop
