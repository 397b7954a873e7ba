#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/log.h"

namespace engine {

// What claiming the one instance does when another live instance already holds it.
enum class SecondInstance {
    Abort,      // a wiring fault: log it and stop the program
    StayInert,  // the newcomer is told no, stays out of the slot and does nothing
};

// "The one instance" of a class (a scene service, the ad facade): a weak handle that the
// instance claims when it comes up and releases when it goes, and that reads empty once the
// instance is gone, never dangling. T provides Life() like components do.
template <class T, SecondInstance kOnSecond = SecondInstance::Abort>
class OneInstance {
public:
    // Makes `self` the instance and returns true. When another live instance holds the slot:
    // with Abort, logs "<who>: a second instance was created" and aborts; with StayInert,
    // returns false and leaves the slot alone (the caller logs as its rules say).
    bool Claim(T* self, std::string_view who) {
        if (ref_ && ref_.get() != self) {
            if constexpr (kOnSecond == SecondInstance::Abort) {
                Log::Error(std::string(who) + ": a second instance was created");
                std::abort();
            }
            return false;
        }
        ref_ = self;
        return true;
    }
    // Empties the slot if `self` holds it.
    void Release(const T* self) {
        if (ref_.Raw() == self) ref_.reset();
    }

    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }
    bool operator==(const T* other) const { return ref_.get() == other; }

private:
    Ref<T> ref_;
};

}  // namespace engine
