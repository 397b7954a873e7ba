#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// Surface response of a collider: bounciness (restitution 0..1) and friction.
struct PhysicsMaterial2D {
    float bounciness = 0.0f;
    float friction = 0.4f;
};

// A 2D rigid body on its object. Without one, an object's colliders are static. Body changes
// reach the simulation before the next fixed step, so they are safe inside physics callbacks;
// reads return the asked value at once. `mass` is the body's mass whatever its colliders. Only
// colliders on the same object join its body; with the component switched off they are static.
class Rigidbody2D : public Component {
public:
    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
    }
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Turning speed in degrees a second, anticlockwise. A kinematic body keeps turning at it.
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float g);
    // A force in newtons applied over the next fixed step.
    void AddForce(Vec2 force);
    // Continuous collision (fast shots).
    bool bullet() const { return bullet_; }
    void SetBullet(bool bullet);
    float mass = 1.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;  // the asked velocity while `velocityPending_`
    Vec2 pendingForce_;
    float gravityScale_ = 1.0f;
    bool bullet_ = false;
    bool velocityPending_ = false;
    float angularVelocity_ = 0;  // degrees a second, the asked one while `angularPending_`
    bool angularPending_ = false;
    bool registered_ = false;
    std::size_t registryIndex_ = 0;  // place in the physics world's list while registered
    void* body_ = nullptr;           // b2Body*
    void* entry_ = nullptr;          // the physics world's entry of that body, while there is one
};

// Base of the 2D colliders. Switching the component off removes it from physics; `isTrigger`
// makes it a sensor that reports trigger-enter / trigger-stay instead of colliding. Collision-
// enter reports the moving object at the pose where it touched; it shows its simulated pose
// again after the callbacks unless a handler moved it or stopped it being dynamic.
class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset;
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    Rigidbody2D* attachedRigidbody() const;
    // World point inside the collider's shape.
    virtual bool OverlapPoint(Vec2 world) const = 0;
    // World-space centre of the shape.
    Vec2 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Call after changing the shape so the physics fixture is rebuilt.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    bool registered_ = false;
    std::size_t registryIndex_ = 0;  // place in the physics world's list while registered
    bool shapeDirty_ = true;
    std::uint64_t serial_ = 0;  // registration order; a new one each time it is switched on
    std::array<float, 10> fixtureKey_{};  // what the current fixture was built from
    void* fixture_ = nullptr;             // b2Fixture*
    void* fixtureEntry_ = nullptr;        // the physics world's entry of its body, while it has one
};

// A circle of `radius` (scaled by the object's largest scale axis) around `offset`.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        ShapeChanged();
    }
    float worldRadius() const;
    bool OverlapPoint(Vec2 world) const override;

private:
    float radius_ = 0.5f;
};

// An axis-aligned box of `size` (scaled by the object's scale, turned with it) around `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) {
        size_ = s;
        ShapeChanged();
    }
    bool OverlapPoint(Vec2 world) const override;

private:
    Vec2 size_{1, 1};
};

// Global physics queries and settings of the current world.
class Physics2D {
public:
    static Vec2 gravity();
    static void SetGravity(Vec2 g);  // default (0, -9.81)
    // The topmost enabled, non-trigger-or-trigger collider containing the point: highest sorting
    // order of its object's sprite, then the last created.
    static Collider2D* OverlapPoint(Vec2 world);
};

}  // namespace engine
