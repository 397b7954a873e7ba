#pragma once

#include <string>

#include "platform/core/handle.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace engine {

// A one-line text entry. A click on it gives it the keyboard focus (a press anywhere else takes
// the focus away); while focused, typed text (Input::inputString(), fed by SDL text input or the
// script's `type TEXT`) is appended up to `characterLimit` characters (UTF-8 code points, 0 = no
// limit) and the key "backspace" removes the last character. `text` is the value, readable and
// settable; it is shown in `textComponent`, and `placeholder` is shown instead while it is empty.
class InputField : public Component, public IPointerClickHandler {
public:
    std::string text;
    int characterLimit = 0;
    bool interactable = true;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;  // focus lost

    bool isFocused() const { return focused_; }
    // Gives or takes the keyboard focus (taking it runs onEndEdit).
    void ActivateInputField();
    void DeactivateInputField();
    // Sets `text`, cut to `characterLimit`; runs onValueChanged if it changed.
    void SetText(const std::string& value);

    // Applies this frame's typing; called by the UI event system for the focused field.
    void ProcessTyping();

    void OnPointerClick(const PointerEventData& data) override;
    void Update() override;
    void OnDisable() override;
    const std::string* DisplayText() const override { return &text; }

private:
    friend class UISystem;
    void Refresh();
    bool focused_ = false;
};

// Number of UTF-8 code points in `s`, and `s` cut to at most `count` of them.
int Utf8Length(const std::string& s);
std::string Utf8Prefix(const std::string& s, int count);

}  // namespace engine
