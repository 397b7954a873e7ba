#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

// The 2D physics of one World: owns the Box2D world, keeps one body per object that has an
// enabled collider or rigid body, steps it on every fixed step and then calls the collision and
// trigger callbacks. Game code never touches Box2D: components keep the asked state and the
// physics world brings Box2D in line with it before each step, so changes made inside any
// callback are safe.
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The physics of `world`, created (and added to it) on first use.
    static PhysicsWorld& Of(World& world);
    // The physics of `world` if it has any yet.
    static PhysicsWorld* Find(const World& world);

    void FixedStep(World& world, float dt) override;
    std::optional<Vec2> ScreenPointOf(GameObject& object) override;

    // Where to draw `object` at this frame's time: for an object that follows a moving body (or
    // sits on one), its position interpolated between the body's last two fixed steps; nothing
    // when physics does not move it or game code has moved it since the last step.
    std::optional<Vec3> DrawnPosition(const GameObject& object) const;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    // Topmost enabled collider containing the point (see Physics2D::OverlapPoint).
    Collider2D* OverlapPoint(Vec2 world) const;
    // Enabled colliders, in the order they were switched on.
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

    // Used by the components when they are switched on or off or destroyed.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);

    // A world position and angle: degrees for transforms, radians for bodies.
    struct Pose {
        float x = 0, y = 0, angle = 0;
        bool operator==(const Pose&) const = default;
    };
    // One body per object, with what was last agreed between it and the transform.
    struct BodyEntry {
        std::uint64_t id = 0;  // the object's
        b2Body* body = nullptr;
        Ref<GameObject> object;
        Rigidbody2D* rigidbody = nullptr;
        Rigidbody2D* previousRigidbody = nullptr;  // before this sync: a change resets the mass
        Pose synced;  // the transform's pose (degrees) when physics last wrote or pushed it
        Pose bodyAt;  // the body's pose (radians) at that moment
        bool bodyOffSync = false;  // the transform shows a touch pose, not the body's
        bool touched = false;      // a collision began during this step
        Pose touchPose;            // radians
        // A moving body's poses before and after the last step (degrees), for drawing between.
        Pose stepFrom, stepTo;
        bool moving = false;
        float appliedMass = -1;
        bool massDirty = true;
        bool used = false;
    };
    // A collision that began inside Box2D's step, reported after it.
    struct ContactEvent {
        Ref<Collider2D> a, b;
        Vec2 point;
        // The moving bodies of the pair (object ids, 0 for none) and where each was at this
        // touch: a step can hold several touches (a wall, then a ball).
        std::uint64_t movers[2] = {0, 0};
        Pose moverPoses[2];  // radians
    };
    void RecordBeginContact(b2Fixture* a, b2Fixture* b, Vec2 point);

private:
    class Listener;

    void Sync();
    void SyncCollider(Collider2D& c, BodyEntry& e);
    void SyncBody(BodyEntry& e);
    BodyEntry& EntryFor(GameObject& object);
    void DestroyFixture(Collider2D& c);
    void DestroyEntry(std::uint64_t id);
    void WriteBack();
    void QueryTriggers(std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& out);
    void Dispatch(const std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& stays);
    void RestoreUntouched();
    void ShowTouchPose(const ContactEvent& contact);
    void MarkStepStart();
    void MarkStepEnd();

    World& world_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<Listener> listener_;
    template <class T>
    static void RemoveFromRegistry(std::vector<T*>& list, T& item);
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> rigidbodies_;
    // By object id, which is creation order; walked several times a step, so kept flat. Boxed:
    // bodies keep their entry's address.
    std::vector<std::unique_ptr<BodyEntry>> entries_;
    BodyEntry* FindEntry(std::uint64_t id) const;
    std::vector<ContactEvent> contacts_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> contactPairs_;  // this step's, deduplicated
    // (trigger, other) serials inside after the last step, sorted; rebuilt every step, so flat.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> insideLastStep_;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> insideNow_;
    std::vector<b2Fixture*> doomedFixtures_;  // removed while Box2D was locked
    std::uint64_t nextSerial_ = 1;
    std::size_t movingBodies_ = 0;  // entries with `moving` set after the last step
};

}  // namespace engine
