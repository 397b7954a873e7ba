#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a routine is waiting for before the world resumes it.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;  // duration, turned into a deadline when the wait begins
    std::function<bool()> until;
};

// A timed routine written as a C++20 coroutine: `co_await WaitForSeconds(1)` and so on. It runs
// synchronously up to its first wait when started, then the world resumes it once per frame
// after its wait is over. Move-only; the world owns it once started.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        double deadline = 0;
        bool waitArmed = false;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

// Awaitable that records the wait in the routine's promise and suspends.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = std::move(wait);
        h.promise().waitArmed = false;
    }
    void await_resume() const noexcept {}
};

// Resume on the next frame.
inline RoutineAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}
// Resume after `seconds` of game time (frozen while the time scale is 0).
inline RoutineAwaiter WaitForSeconds(double seconds) {
    return {{RoutineWait::Kind::GameSeconds, seconds, {}}};
}
// Resume after `seconds` of real time, whatever the time scale.
inline RoutineAwaiter WaitForSecondsRealtime(double seconds) {
    return {{RoutineWait::Kind::RealSeconds, seconds, {}}};
}
// Resume on the first frame the condition holds (checked once per frame).
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace engine
