/*
 * Release restores scale 1 before looking up the panel, so the button recovers even on a screen
 * without one.
 */
#include "shell/home/how_to_button.h"

#include "platform/core/object.h"
#include "shell/home/how_to_panel.h"

namespace hexapop {

void HowToButton::OnMouseDown() {
    transform().localScale = {0.9f, 0.9f, 1};
}

void HowToButton::OnMouseUp() {
    transform().localScale = {1, 1, 1};
    if (HowToPanel* h = HowToPanel::Instance.get()) h->Show();
}

}  // namespace hexapop
