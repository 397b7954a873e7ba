#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Routine;
class World;

// What a collision-enter callback is told: the other collider and the first contact point.
struct Collision2D {
    Collider2D* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec2 point;
};

// Base of all behaviour: a component lives on one object and overrides the hooks it needs.
// Awake runs when the component is created on an active object (or when its object first
// becomes active), Start before its first Update, OnDestroy when its object is destroyed.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Every frame once started. A component whose class keeps this default is not called again:
    // most (renderers, colliders, bodies) have nothing to do each frame.
    virtual void Update() { defaultUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnApplicationFocus(bool) {}
    // Called when the object pool hands this object out again / takes it back.
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}

    // A component that names a dump section fills it with its state (see Dump).
    virtual const char* DumpSection() const { return nullptr; }
    virtual void DumpState(nlohmann::json&) const {}
    // Text shown to the player by this component (UI text), listed with its object in the dump.
    virtual const std::string* DisplayText() const { return nullptr; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed invocations on game time, bound to a member function of this component. The name is
    // kept for logs, dumps, IsInvoking and CancelInvoke.
    template <class T>
    void Invoke(void (T::*method)(), float delay, std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        T* self = static_cast<T*>(this);
        ScheduleInvoke([self, method] { (self->*method)(); }, delay, -1.0f, std::move(name));
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float interval, std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        T* self = static_cast<T*>(this);
        ScheduleInvoke([self, method] { (self->*method)(); }, delay, interval, std::move(name));
    }
    bool IsInvoking(const std::string& name) const;
    int InvokeCount(const std::string& name) const;
    void CancelInvoke(const std::string& name);
    void CancelInvoke();

    // Routines: run now until their first wait, then resumed by the world each frame.
    // They stop when this component's object is deactivated or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    const LifeToken& Life() const { return life_; }

private:
    friend class GameObject;
    friend class Scheduler;
    friend class World;
    void ScheduleInvoke(std::function<void()> fn, float delay, float interval, std::string name);

    GameObject* owner_ = nullptr;
    LifeToken life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool defaultUpdate_ = false;
    int routineCount_ = 0;  // routines of this component the world still holds
};

// Invoke helpers that spell the method name once: INVOKE(ShowComplete, 1.0f).
#define HP_INVOKE(method, delay) \
    Invoke(&std::remove_cvref_t<decltype(*this)>::method, (delay), #method)
#define HP_INVOKE_REPEATING(method, delay, interval) \
    InvokeRepeating(&std::remove_cvref_t<decltype(*this)>::method, (delay), (interval), #method)

}  // namespace engine
