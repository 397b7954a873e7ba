/*
 * Edits a line of UTF-8 text by whole code points and mirrors it into the text and placeholder
 * graphics. Clicks request focus from UISystem, ProcessTyping builds the new value, and SetText
 * applies the limit, display and change event.
 */
#include "platform/ui/input_field.h"

#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace engine {

int Utf8Length(const std::string& s) {
    int n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

std::string Utf8Prefix(const std::string& s, int count) {
    if (count <= 0) return {};
    int n = 0;
    // Cuts where code point number `count` starts, counting from 0: "aéb" with 2 stops at byte 3
    // and gives "aé".
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == count)
            return s.substr(0, i);
    return s;
}

namespace {

// Drops the last code point.
void PopCodePoint(std::string& s) {
    while (!s.empty()) {
        unsigned char ch = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((ch & 0xC0) != 0x80) break;
    }
}

bool Interactable(const InputField& f) {
    if (!f.interactable) return false;
    for (const Transform* t = &f.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && !g->interactable)
            return false;
    return true;
}

}  // namespace

void InputField::ActivateInputField() {
    if (!Interactable(*this)) return;
    UISystem::Ensure(world()).SetFocused(this);
}

void InputField::DeactivateInputField() {
    // Only the focused field gives up focus, so disabling another field leaves it alone.
    if (auto* ui = world().GetSystem<UISystem>(); ui && ui->focusedField() == this)
        ui->SetFocused(nullptr);
}

void InputField::SetText(const std::string& value) {
    std::string v = characterLimit > 0 ? Utf8Prefix(value, characterLimit) : value;
    if (v == text) return;
    text = std::move(v);
    // Refreshed before the event, so handlers find the display up to date.
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::ProcessTyping() {
    if (!focused_ || !isActiveAndEnabled()) return;
    std::string next = text;
    // Backspace comes first and makes room: "abc" with limit 3, backspace and "d" gives "abd".
    if (Input::GetKeyDown("backspace")) PopCodePoint(next);
    const std::string& typed = Input::inputString();
    for (std::size_t i = 0; i < typed.size();) {
        unsigned char ch = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the length: C3 means 2 bytes, E2 means 3.
        std::size_t len = ch < 0x80 ? 1 : (ch >> 5) == 0x6 ? 2 : (ch >> 4) == 0xE ? 3 : 4;
        std::string cp = typed.substr(i, len);
        i += len;
        if (ch < 0x20 || ch == 0x7F) continue;  // one-line field: no control characters
        if (characterLimit > 0 && Utf8Length(next) >= characterLimit) break;
        next += cp;
    }
    // One call for the whole frame, so onValueChanged runs at most once however much was typed.
    SetText(next);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::Update() {
    // Picks up values assigned directly to `text`, which bypass SetText.
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = text;
    // SetActive is called only when the state differs, not on every Update.
    if (Graphic* p = placeholder.get())
        if (p->gameObject().activeSelf() != text.empty()) p->gameObject().SetActive(text.empty());
}

}  // namespace engine
