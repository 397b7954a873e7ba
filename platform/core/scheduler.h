#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace engine {

class Component;
class FrameClock;
class GameObject;
class TweenSet;

// Every timed thing of one world: invocations, routines and tweens, each bound to its owner and
// dropped with it. Reads the world's clock; the world runs each kind once per frame.
class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    TweenSet& tweens() { return *tweens_; }

    // `fn` runs on game time after `delay`, then every `interval` seconds if that is >= 0.
    void ScheduleInvoke(Component* owner, std::function<void()> fn, float delay, float interval,
                        std::string name);
    // Pending invocations of `owner`, of every name when `name` is null.
    int CountInvokes(const Component* owner, const std::string* name) const;
    void CancelInvokes(const Component* owner, const std::string* name);
    // The invocations due, in deadline order; those of destroyed owners are dropped.
    void RunInvocations();

    // Runs `routine` up to its first wait now, then holds it until it is done.
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);
    // Resumes the routines whose wait is over; those of destroyed or inactive owners end.
    void RunRoutines();

    void AdvanceTweens();
    // Real seconds until an invocation or a routine's timed wait is due (infinity: none); 0
    // while a tween runs or a routine waits for the next frame or a condition.
    double SecondsUntilDue() const;
    // Drops everything without running it (the world is going away).
    void Clear();

private:
    struct Invocation {
        Ref<Component> owner;
        std::function<void()> fn;
        double due;
        float interval;  // < 0: once
        std::string name;
        std::uint64_t order;
        bool cancelled = false;
    };
    struct RunningRoutine {
        Ref<Component> owner;
        Routine routine;
        std::int64_t suspendFrame;
        double deadline;
    };

    void ArmWait(RunningRoutine& r);
    static bool OwnerGone(const Component* c);

    const FrameClock& clock_;
    std::vector<Invocation> invocations_;
    std::uint64_t invokeOrder_ = 0;
    std::vector<RunningRoutine> routines_;
    Routine::Handle resuming_{};    // the routine being resumed right now
    bool resumingStopped_ = false;  // it was stopped while it ran
    std::unique_ptr<TweenSet> tweens_;
};

}  // namespace engine
