#pragma once

#include <functional>

#include "game/ie_fade_image.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"

namespace engine {
class World;
}

namespace hexapop {

// The persistent full-screen cover that hides scene changes: `FadeIn` covers the screen (the
// caller loads the next scene from its callback), `Fadeout` uncovers it. One instance lives
// from start-up to the end of the program, reached through `Ins`.
class Transition : public engine::Component {
public:
    using Callback = std::function<void()>;

    static engine::OneInstance<Transition> Ins;
    engine::Ref<IEFadeImage> fade;
    float Duration = 0.3f;

    // Cover alpha 0 to 1 over `Duration`, then `callback`; the cover stays up.
    void FadeIn(Callback callback = {});
    // Covers the screen with the persistent cover, then runs `then`; at once when there is none.
    static void CoverThen(Callback then);
    // Cover alpha 1 to 0 over `Duration`, the cover hidden, then `callback`.
    void Fadeout(Callback callback = {});
    // The next `Fadeout` shows nothing and calls back at once: for the first scene at start-up,
    // which nothing on screen came before.
    void RevealNextAtOnce() { revealAtOnce_ = true; }

    void Awake() override;
    void OnDestroy() override;
    const char* DumpSection() const override { return "transition"; }
    void DumpState(nlohmann::json& out) const override;

private:
    bool revealAtOnce_ = false;
};

// Makes the persistent transition object (a top-most canvas holding the cover image as its first
// child) unless one exists, and returns the transition.
Transition* CreateTransition(engine::World& world);

}  // namespace hexapop
