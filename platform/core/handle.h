#pragma once

#include <memory>

namespace engine {

// Shared liveness token: objects and components own one; weak handles observe it.
using LifeToken = std::shared_ptr<const bool>;

// A reference to an object or component that may be destroyed: it reads as empty (nullptr) once
// the target has been destroyed, never as a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(U* target) {
        if (target) {
            ptr_ = target;
            life_ = target->Life();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Raw()), life_(other.LifeWeak()) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

    T* Raw() const { return ptr_; }
    const std::weak_ptr<const bool>& LifeWeak() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace engine
