#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace hexapop {

// First-in first-out queue of actions handed from any thread to the main thread. The lock
// guards every enqueue, emptiness test and removal, and is never held while an action runs.
class CallbackQueue {
public:
    using Action = std::function<void()>;

    // Appends `action`; none is ignored. Any thread.
    void Push(Action action);
    // Main thread: runs queued actions one by one until the queue is empty, including those
    // queued while it runs. Returns how many ran.
    std::size_t Drain();
    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::deque<Action> actions_;
};

}  // namespace hexapop
