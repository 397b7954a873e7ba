/*
 * The setters only store what is asked, with or without a body; PhysicsWorld::Sync applies it
 * before the next step.
 */
#include <box2d/box2d.h>

#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace engine {

void Rigidbody2D::SetBodyType(BodyType type) {
    type_ = type;
}

// A pending request wins over the body, so a velocity just set reads back at once.
Vec2 Rigidbody2D::velocity() const {
    if (body_ && !velocityPending_) {
        b2Vec2 v = static_cast<const b2Body*>(body_)->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocityPending_ ? velocity_ : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    velocityPending_ = true;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    angularPending_ = true;
}

void Rigidbody2D::SetGravityScale(float g) {
    gravityScale_ = g;
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Calls add up until the next sync spends the sum.
    pendingForce_ += force;
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Of(world()).Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->Unregister(*this);
}

void Rigidbody2D::OnDestroy() {
    // After OnDisable this returns at once, as registered_ is already false.
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->Unregister(*this);
}

}  // namespace engine
