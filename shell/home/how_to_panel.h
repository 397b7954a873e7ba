#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"

namespace engine {
class Collider2D;
class ScriptCommands;
}  // namespace engine

namespace hexapop {

// The one-page how-to on the home screens: shown by itself on the desktop's first start (until
// it has been closed once, stored as "HowToSeen" 1) and from the home screen's how-to button.
// While it is up it takes the back key (Escape closes it) and blocks the sprite buttons below.
class HowToPanel : public engine::Component {
public:
    static engine::OneInstance<HowToPanel> Instance;
    static constexpr const char* SeenKey = "HowToSeen";
    // Whether a first start shows it by itself: the desktop does, headless runs never do.
    static void SetShowOnFirstStart(bool show);
    // True while the how-to is up, and in the frame it was closed by the back key, so that the
    // screen's own back-key check (quit, close a popup) leaves that press alone.
    static bool HoldsBackKey();

    engine::Ref<engine::GameObject> panel;  // the page; hidden while the how-to is closed

    void Show();
    void Close();
    bool shown() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* DumpSection() const override { return "howto"; }
    void DumpState(nlohmann::json& out) const override;

private:
    std::vector<engine::Ref<engine::Collider2D>> blocked_;
    long long closedFrame_ = -1;
};

// `set howto true|false`: shows or closes the how-to of the current screen now.
void RegisterHowToScriptCommands(engine::ScriptCommands& commands);

}  // namespace hexapop
