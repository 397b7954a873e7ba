/*
 * Keeps a collider registered with its world's physics while it is enabled, flags its fixture as
 * outdated when the shape or trigger state changes, and answers point tests directly from the
 * transform.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace engine {

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    shapeDirty_ = true;
}

void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody2D>();
}

Vec2 Collider2D::worldCenter() const {
    return transform().TransformPoint(Vec3(offset)).xy();
}

void Collider2D::OnEnable() {
    PhysicsWorld::Of(world()).Register(*this);
}

void Collider2D::OnDisable() {
    // Find may return null, in which case there is no registration to undo.
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->Unregister(*this);
}

void Collider2D::OnDestroy() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(world())) physics->Unregister(*this);
}

float CircleCollider2D::worldRadius() const {
    Vec3 s = transform().lossyScale();
    // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5.
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    return Vec2::Distance(worldCenter(), p) <= worldRadius();
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
    // In the object's own frame the box is axis-aligned and unscaled.
    Vec3 local = transform().InverseTransformPoint(Vec3(p));
    // `offset` and `size_` are in local units too. A size of 1 accepts points up to and including
    // 0.5 from the offset.
    return std::fabs(local.x - offset.x) <= std::fabs(size_.x) * 0.5f &&
           std::fabs(local.y - offset.y) <= std::fabs(size_.y) * 0.5f;
}

}  // namespace engine
