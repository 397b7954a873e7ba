/*
 * Hides the success effect at each opening, and the whole panel on exit.
 */
#include "shell/giftcode/reply_gifocode_panel.h"

#include "platform/core/object.h"

namespace hexapop {

void ReplyGifocodePanel::OnEnable() {
    if (successEffect) successEffect->SetActive(false);
}

void ReplyGifocodePanel::BtnExitClick() {
    gameObject().SetActive(false);
}

}  // namespace hexapop
