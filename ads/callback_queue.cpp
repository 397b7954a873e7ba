/*
 * Hands actions between threads through a locked queue that the main thread empties.
 */
#include "ads/callback_queue.h"

namespace hexapop {

void CallbackQueue::Push(Action action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

std::size_t CallbackQueue::Drain() {
    std::size_t ran = 0;
    for (;;) {
        // Declared outside the locked block so that the action runs after the mutex is released;
        // an action that calls Push would otherwise deadlock.
        Action next;
        {
            std::lock_guard lock(mutex_);
            if (actions_.empty()) break;
            next = std::move(actions_.front());
            actions_.pop_front();
        }
        if (next) {
            next();
            ++ran;
        }
    }
    return ran;
}

std::size_t CallbackQueue::Size() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

}  // namespace hexapop
