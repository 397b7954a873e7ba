/*
 * Runs delayed calls and coroutines against the world's clock and hands tweens to their own set.
 * Callbacks may schedule or cancel work while a pass is walking the lists, so cancelling marks or
 * resets entries and the run methods erase them at the end of their pass. Invocations are tracked
 * by a unique order number and routines by index, since references into either vector die when it
 * grows. Each owning component also carries a count of its listed routines, which StartRoutine
 * raises and the sweep in RunRoutines lowers.
 */
#include "platform/core/scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/component.h"
#include "platform/core/frame_clock.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"

namespace engine {

Scheduler::Scheduler(const FrameClock& clock)
    : clock_(clock), tweens_(std::make_unique<TweenSet>()) {}

// Defined here because destroying the unique_ptr needs the complete TweenSet, which the header
// only declares.
Scheduler::~Scheduler() = default;

// An object marked destroyed counts as gone even while handles to its component still resolve.
bool Scheduler::OwnerGone(const Component* c) {
    return !c || c->gameObject().isDestroyed();
}

// ---------------------------------------------------------------- invocations

void Scheduler::ScheduleInvoke(Component* owner, std::function<void()> fn, float delay,
                               float interval, std::string name) {
    // A negative delay counts as 0. Even then the call is not made here but in a RunInvocations
    // pass. The order number doubles as a unique id for finding the entry again.
    invocations_.push_back({Ref<Component>(owner), std::move(fn),
                            clock_.time() + std::max(0.0f, delay), interval, std::move(name),
                            invokeOrder_++});
}

// A one-shot call is marked cancelled before it runs, so it does not count itself from inside its
// own callback.
int Scheduler::CountInvokes(const Component* owner, const std::string* name) const {
    int n = 0;
    // The name first: a handle's owner is a look into another block of memory.
    for (auto& inv : invocations_)
        if (!inv.cancelled && (!name || inv.name == *name) && inv.owner.get() == owner) ++n;
    return n;
}

void Scheduler::CancelInvokes(const Component* owner, const std::string* name) {
    // Only marks the entries: this may be called from a callback while RunInvocations is still
    // working through its list, and that pass skips marked ones.
    for (auto& inv : invocations_)
        if (inv.owner.get() == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

void Scheduler::RunInvocations() {
    double now = clock_.time();
    // Due ones in deadline order, ties in scheduling order; new ones wait for the next pass.
    std::vector<std::size_t> due;
    // The small tolerance lets a deadline that rounding put just above the current time still fire
    // in this frame.
    for (std::size_t i = 0; i < invocations_.size(); ++i)
        if (!invocations_[i].cancelled && invocations_[i].due <= now + 1e-9) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return invocations_[a].due < invocations_[b].due;
    });
    // Positions are exchanged for order numbers before any callback runs, so each entry is looked
    // up afresh and one cancelled by an earlier callback is noticed.
    std::vector<std::uint64_t> dueOrders;
    dueOrders.reserve(due.size());
    for (std::size_t i : due) dueOrders.push_back(invocations_[i].order);
    for (std::uint64_t order : dueOrders) {
        auto it = std::find_if(invocations_.begin(), invocations_.end(),
                               [&](auto& inv) { return inv.order == order; });
        if (it == invocations_.end() || it->cancelled) continue;
        if (OwnerGone(it->owner.get())) {
            it->cancelled = true;
            continue;
        }
        // The function is copied out because the callback may schedule another call, and the
        // growing vector would move the entry it is running from.
        std::function<void()> fn = it->fn;
        if (it->interval >= 0) {
            // The next deadline counts from the old one, not from now, so lateness does not add
            // up: due at 1.0 with interval 0.5 and run at 1.02, it is next due at 1.5. The minimum
            // step makes an interval of 0 move forward too. An entry runs at most once per pass,
            // however far behind it is.
            it->due += std::max(it->interval, 1e-4f);
        } else {
            it->cancelled = true;
        }
        fn();
    }
    invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                      [](auto& inv) { return inv.cancelled || !inv.owner; }),
                       invocations_.end());
}

// ---------------------------------------------------------------- routines

void Scheduler::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return;
    RunningRoutine r{Ref<Component>(owner), std::move(routine), clock_.frameCount(), 0};
    // The first stretch runs while the routine is still a local, so routines it starts can grow
    // the list without moving it. One that finishes without waiting is never listed or counted.
    r.routine.handle().resume();
    if (r.routine.done()) return;
    ArmWait(r);
    ++owner->routineCount_;
    routines_.push_back(std::move(r));
}

// Turns the wait just recorded in the promise into a deadline on the matching clock: 1.5 game
// seconds asked for at time 12 gives 13.5. It must run after each suspension; the other two kinds
// need only the frame number.
void Scheduler::ArmWait(RunningRoutine& r) {
    auto& w = r.routine.handle().promise().wait;
    r.suspendFrame = clock_.frameCount();
    if (w.kind == RoutineWait::Kind::GameSeconds) r.deadline = clock_.time() + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds) r.deadline = clock_.unscaledTime() + w.seconds;
}

void Scheduler::StopRoutines(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;  // most components never run one
    for (auto& r : routines_) {
        if (r.owner.get() != owner) continue;
        // A routine that stops itself (hides its own object) cannot be destroyed while it runs:
        // it ends at its next wait instead.
        if (r.routine.valid() && r.routine.handle() == resuming_) {
            resumingStopped_ = true;
            continue;
        }
        // Destroys the coroutine but leaves the emptied entry in place, as RunRoutines may be
        // looping over the list. Its sweep removes the entry and lowers the owner's count.
        r.routine.Reset();
    }
}

void Scheduler::RunRoutines() {
    std::int64_t frame = clock_.frameCount();
    // The size is read again each turn, so routines started during the pass are visited as well;
    // their suspend frame equals the current one, which holds them until the next frame.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        if (r.routine.done()) continue;
        Component* c = r.owner.get();
        // An inactive owner ends its routine for good; activating the object again does not resume
        // it.
        if (OwnerGone(c) || !c->gameObject().activeInHierarchy()) {
            r.routine.Reset();
            continue;
        }
        if (r.suspendFrame >= frame) continue;  // waited from this very frame: next frame at once
        auto& w = r.routine.handle().promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case RoutineWait::Kind::GameSeconds:
                ready = clock_.time() >= r.deadline - 1e-9;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = clock_.unscaledTime() >= r.deadline - 1e-9;
                break;
            case RoutineWait::Kind::Until:
                // An empty condition counts as met, so the routine goes on instead of calling an
                // empty function.
                ready = !w.until || w.until();
                break;
        }
        if (!ready) continue;
        Routine::Handle h = routines_[i].routine.handle();
        // Lets StopRoutines recognise the coroutine that is executing, which must not be destroyed
        // until it has suspended.
        resuming_ = h;
        resumingStopped_ = false;
        h.resume();
        resuming_ = {};
        // The vector may have grown while the routine ran: index again.
        RunningRoutine& again = routines_[i];
        if (resumingStopped_) again.routine.Reset();
        resumingStopped_ = false;
        if (!again.routine.done()) ArmWait(again);
    }
    // done() holds for finished routines and for reset ones, so both leave here, and each lowers
    // its owner's count once if the owner still exists.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& r) {
                                       if (!r.routine.done()) return false;
                                       if (Component* c = r.owner.get()) --c->routineCount_;
                                       return true;
                                   }),
                    routines_.end());
}

// ---------------------------------------------------------------- tweens and teardown

double Scheduler::SecondsUntilDue() const {
    // Finished tweens count too until the next Advance erases them.
    if (tweens_->count() > 0) return 0;
    double scale = clock_.timeScale(), best = std::numeric_limits<double>::infinity();
    auto gameDue = [&](double due) {
        // Game time left is divided by the scale to get real time: 2 seconds left at scale 0.5 are
        // 4 real seconds. At scale 0 game deadlines never come closer, so they are left out.
        if (scale > 0) best = std::min(best, std::max(0.0, (due - clock_.time()) / scale));
    };
    for (const Invocation& inv : invocations_)
        if (!inv.cancelled) gameDue(inv.due);
    for (const RunningRoutine& r : routines_) {
        if (r.routine.done()) continue;
        switch (r.routine.handle().promise().wait.kind) {
            case RoutineWait::Kind::NextFrame:
            case RoutineWait::Kind::Until:
                return 0;
            case RoutineWait::Kind::GameSeconds:
                gameDue(r.deadline);
                break;
            case RoutineWait::Kind::RealSeconds:
                best = std::min(best, std::max(0.0, r.deadline - clock_.unscaledTime()));
                break;
        }
    }
    return best;
}

void Scheduler::AdvanceTweens() {
    tweens_->Advance(clock_.deltaTime(), clock_.unscaledDeltaTime());
}

void Scheduler::Clear() {
    routines_.clear();
    invocations_.clear();
    // A fresh set replaces the old one, so tweens() still has something to refer to.
    tweens_ = std::make_unique<TweenSet>();
}

}  // namespace engine
