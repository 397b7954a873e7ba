/*
 * Static access to the current world's physics: reads never create it and fall back to a default,
 * while setting gravity creates it when a world exists.
 */
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace engine {
namespace {

// Matches the gravity PhysicsWorld starts with, so the first use changes nothing.
constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

}  // namespace

Vec2 Physics2D::gravity() {
    World* w = World::Current();
    PhysicsWorld* physics = w ? PhysicsWorld::Find(*w) : nullptr;
    return physics ? physics->gravity() : kDefaultGravity;
}

void Physics2D::SetGravity(Vec2 g) {
    if (World* w = World::Current()) PhysicsWorld::Of(*w).SetGravity(g);
}

Collider2D* Physics2D::OverlapPoint(Vec2 p) {
    World* w = World::Current();
    PhysicsWorld* physics = w ? PhysicsWorld::Find(*w) : nullptr;
    return physics ? physics->OverlapPoint(p) : nullptr;
}

}  // namespace engine
