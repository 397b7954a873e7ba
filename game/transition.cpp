/*
 * Hides scene changes behind a fading image. FadeIn covers the screen and Fadeout reveals it, each
 * handing its callback to the fade; with no fade image the callback runs at once, so the caller's
 * next step still happens.
 */
#include "game/transition.h"

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"

namespace hexapop {

engine::OneInstance<Transition> Transition::Ins;

void Transition::Awake() {
    Ins.Claim(this, "Transition");
    // Kept across scene loads, because the cover has to outlast the scene it hides.
    world().DontDestroyOnLoad(&gameObject());
    if (!fade && transform().childCount() > 0)
        fade = transform().GetChild(0)->gameObject().AddComponent<IEFadeImage>();
    if (IEFadeImage* f = fade.get()) f->gameObject().SetActive(false);
}

void Transition::OnDestroy() {
    Ins.Release(this);
}

void Transition::FadeIn(Callback callback) {
    // A faded change has a scene on screen to hide: its reveal fades as usual.
    revealAtOnce_ = false;
    if (IEFadeImage* f = fade.get()) {
        f->FadeIn(Duration, std::move(callback));
    } else if (callback) {
        callback();
    }
}

void Transition::CoverThen(Callback then) {
    // With no transition in the world the change simply happens uncovered.
    if (Transition* t = Ins.get()) {
        t->FadeIn(std::move(then));
    } else if (then) {
        then();
    }
}

void Transition::Fadeout(Callback callback) {
    if (revealAtOnce_) {
        // The flag serves one reveal, and is lowered before the callback so that a fade started
        // from there behaves normally.
        revealAtOnce_ = false;
        if (callback) callback();
        return;
    }
    if (IEFadeImage* f = fade.get()) {
        f->FadeOut(Duration, std::move(callback));
    } else if (callback) {
        callback();
    }
}

void Transition::DumpState(nlohmann::json& out) const {
    const IEFadeImage* f = fade.get();
    const engine::UIImage* img = f ? f->gameObject().GetComponent<engine::UIImage>() : nullptr;
    out["alpha"] = img ? img->color.a : 0.0f;
    out["shown"] = img && img->gameObject().activeInHierarchy();
}

Transition* CreateTransition(engine::World& world) {
    // Calling this again returns the living transition, so a second one never tries to claim
    // `Ins`.
    if (Transition* existing = Transition::Ins.get()) return existing;
    world.BeginBuild();
    engine::Canvas* canvas = engine::CreateCanvas(world, "Transition", 1000);
    engine::GameObject* root = &canvas->gameObject();
    // The cover is made before the component is added, because Awake takes the first child as its
    // fade image when none is set.
    engine::UIImage* cover =
        engine::CreateImage(world, root, "Cover", nullptr, engine::Anchor::Stretch, {0, 0}, {0, 0});
    cover->color = {0.02f, 0.03f, 0.09f, 1.0f};
    Transition* transition = root->AddComponent<Transition>();
    world.EndBuild();
    return transition;
}

}  // namespace hexapop
