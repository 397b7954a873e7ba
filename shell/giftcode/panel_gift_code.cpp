#include "shell/giftcode/panel_gift_code.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/web/web_request.h"
#include "shell/giftcode/gift_code_json.h"
#include "shell/shell_settings.h"

namespace hexapop {

void PanelGiftCode::Awake() {
    urlText = GiftCodeUrlText(ShellSettings::Current().giftcodeUrl);
    if (!IsHttpsUrl(urlText))
        engine::Log::Warning("Gift codes: the server address is not https; nothing will be sent");
}

void PanelGiftCode::OnEnable() {
    if (loading) loading->SetActive(false);
    // A request abandoned by hiding the panel left the controls hidden: bring them back.
    ShowControls();
    waiting_ = false;
    // Each opening starts with an empty field.
    if (textGiftCode) textGiftCode->SetText("");
}

void PanelGiftCode::Submit() {
    StartCoroutine(StartSubmit());
}

void PanelGiftCode::Exit() {
    gameObject().SetActive(false);
}

void PanelGiftCode::ShowControls() {
    if (btnSubmit) btnSubmit->SetActive(true);
    if (textGiftCode) textGiftCode->gameObject().SetActive(true);
    if (loading) loading->SetActive(false);
}

void PanelGiftCode::ShowReply(const std::string& text) {
    // The answered code is cleared, so that the next one is typed afresh, not appended.
    if (textGiftCode) textGiftCode->SetText("");
    if (txtReply) txtReply->SetText(text);
    if (replyPanel) replyPanel->SetActive(true);
}

engine::Routine PanelGiftCode::StartSubmit() {
    const std::string code = textGiftCode ? textGiftCode->text : std::string();
    // Only an https address is contacted; anything else fails at once, sending nothing.
    if (!IsHttpsUrl(urlText)) {
        ShowControls();
        ShowReply(kConnectError);
        co_return;
    }
    engine::WebRequest request(GiftCodeRequestUrl(urlText, code));
    ++requests_;
    if (btnSubmit) btnSubmit->SetActive(false);
    if (textGiftCode) textGiftCode->gameObject().SetActive(false);
    if (loading) loading->SetActive(true);
    waiting_ = true;
    co_await engine::WaitUntil([&request] { return request.isDone(); });
    waiting_ = false;
    if (!request.error().empty()) {
        ShowControls();
        ShowReply(kConnectError);
        co_return;
    }
    Processjson(request.text());
}

void PanelGiftCode::Processjson(const std::string& jsonString) {
    std::optional<GiftCodeJson> reply = engine::FromJson<GiftCodeJson>(jsonString);
    ShowControls();
    if (!reply) {
        // Not a JSON object (or empty): as good as no answer.
        ShowReply(kConnectError);
        return;
    }
    if (reply->status == 1) {
        ShowReply(reply->data.code);
        gameObject().SetActive(false);
    } else {
        ShowReply(reply->message);
    }
}

void PanelGiftCode::DumpState(nlohmann::json& out) const {
    out["waiting"] = waiting_;
    out["requests"] = requests_;
    out["submitShown"] = btnSubmit && btnSubmit->activeSelf();
    out["inputShown"] = textGiftCode && textGiftCode->gameObject().activeSelf();
    out["loadingShown"] = loading && loading->activeSelf();
    out["input"] = textGiftCode ? textGiftCode->text : "";
}

}  // namespace hexapop
