/*
 * Implements the parts of a component that need its owning object or world. Timed calls and
 * routines are not stored here but passed to the world with this component as the key, so those
 * calls need an owner to be set. Enabling state is kept locally and drives the OnEnable and
 * OnDisable hooks.
 */
#include "platform/core/component.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

// Ref watches this token weakly, which is how it reads as null once the component is gone.
Component::Component() : life_(std::make_shared<const bool>(true)) {}
Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !owner_->isDestroyed();
}

void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (e && owner_) owner_->world().startsDue_ = true;
    // On an inactive or not yet awoken component only the flag changes; no hook runs.
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (e) {
        // Set before the hook, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Component::ScheduleInvoke(std::function<void()> fn, float delay, float interval,
                               std::string name) {
    world().ScheduleInvoke(this, std::move(fn), delay, interval, std::move(name));
}

bool Component::IsInvoking(const std::string& name) const {
    return world().CountInvokes(this, &name) > 0;
}
int Component::InvokeCount(const std::string& name) const {
    return world().CountInvokes(this, &name);
}
void Component::CancelInvoke(const std::string& name) {
    world().CancelInvokes(this, &name);
}
void Component::CancelInvoke() {
    world().CancelInvokes(this, nullptr);
}

void Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Warning("Routine not started: object '" + (owner_ ? owner_->name : std::string()) +
                     "' is inactive");
        return;
    }
    world().StartRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() {
    world().StopRoutines(this);
}

}  // namespace engine
