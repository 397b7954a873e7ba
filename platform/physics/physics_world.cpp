/*
 * Runs the 2D physics step and answers point queries. FixedStep brings Box2D in line with the
 * components (Sync), steps it, writes body poses to the transforms (WriteBack), collects trigger
 * overlaps and then lets Dispatch call the handlers. Poses, velocities and forces that handlers
 * change reach Box2D at the next Sync. Fixtures, bodies and components hold raw pointers to each
 * other, so whatever tears one down must clear the pointers on the other side. Each BodyEntry
 * remembers the transform pose last agreed with its body, which tells a move made by game code
 * from one made by physics.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/core/camera.h"
#include "platform/render/sprite.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Floor for radii and half extents: a collider scaled to zero would otherwise give a polygon
// without area, which Box2D cannot compute a mass for.
constexpr float kMinExtent = 1e-3f;

// Null for a fixture that waits in doomedFixtures_, because DestroyFixture zeroes its user data;
// callers must check.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The pointer is set once, in EntryFor, and stays good while entries_ shifts because the entries
// are boxed.
PhysicsWorld::BodyEntry* EntryOf(b2Body* b) {
    return reinterpret_cast<PhysicsWorld::BodyEntry*>(b->GetUserData().pointer);
}

b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

// Poses are compared exactly, so `synced` must hold what this function reads back after a write,
// not the value that was written.
PhysicsWorld::Pose PoseOf(const Transform& t) {
    Vec3 p = t.position();
    return {p.x, p.y, t.eulerAngles().z};  // degrees
}

PhysicsWorld::Pose BodyPose(const b2Body& b) {
    b2Vec2 p = b.GetPosition();
    return {p.x, p.y, b.GetAngle()};  // radians: exactly what Box2D holds
}

// Writes a body pose (radians) to the transform, keeping its z and leaving an unchanged angle
// untouched so that degree/radian rounding does not creep in.
void WriteTransform(Transform& t, const PhysicsWorld::Pose& radiansPose) {
    Vec3 cur = t.position();
    t.SetPosition({radiansPose.x, radiansPose.y, cur.z});
    Vec3 e = t.eulerAngles();
    // Compared in radians. A transform at 90 degrees and a body at 1.5707964 differ by less than
    // the tolerance, so the transform keeps its exact 90.
    if (std::fabs(e.z * kDeg2Rad - radiansPose.angle) > 1e-6f) {
        e.z = radiansPose.angle * kRad2Deg;
        t.SetEulerAngles(e);
    }
}

// Everything a fixture is built from; a change in any value rebuilds it.
std::array<float, 10> FixtureKeyOf(const Collider2D& c) {
    // The scale belongs to the key because SyncCollider bakes it into the shape and its offset.
    Vec3 s = c.transform().lossyScale();
    // `kind` keeps a circle of radius 1 (0, 1, 0) apart from a box of size 1 by 0 (1, 1, 0).
    float kind = 0, a = 0, b = 0;
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        a = circle->radius();
    } else if (auto* box = dynamic_cast<const BoxCollider2D*>(&c)) {
        kind = 1;
        a = box->size().x;
        b = box->size().y;
    }
    // The material's values go into the key, not its pointer, so editing a shared material in
    // place also rebuilds the fixture.
    PhysicsMaterial2D m = c.sharedMaterial ? *c.sharedMaterial : PhysicsMaterial2D{};
    return {kind,         a,         b,   c.offset.x,
            c.offset.y,   s.x,       s.y, c.isTrigger() ? 1.0f : 0.0f,
            m.bounciness, m.friction};
}

// Calls `fn` on every enabled component of `object`, as long as `stillValid` holds; components
// added or destroyed by a handler are seen safely.
template <class Valid, class Fn>
void CallOn(GameObject& object, Valid stillValid, Fn fn) {
    // Handles are copied before the first call because a handler may change the component list
    // under the loop. Components it adds are not called for this event.
    std::vector<Ref<Component>> comps;
    comps.reserve(object.components().size());
    for (auto& c : object.components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        // Asked again before each call, since the previous handler may have switched a collider
        // off. `object` itself is not touched from here on.
        if (!stillValid()) return;
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*c);
    }
}

// Collects the fixtures whose broad-phase boxes overlap a query box.
class CollectFixtures : public b2QueryCallback {
public:
    explicit CollectFixtures(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        // True continues the query; false would end it at the first fixture.
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

}  // namespace

// Box2D's contact listener: runs inside the step, so it only records what began.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& physics) : physics_(physics) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;  // triggers are queried after the step
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // The contact point is the mean of the manifold's points: two points at x = 1 and x = 3
        // give 2. Without points, the middle between the two centres of mass stands in.
        int n = contact->GetManifold()->pointCount;
        b2Vec2 p(0, 0);
        if (n > 0) {
            for (int i = 0; i < n; ++i) p += wm.points[i];
            p *= 1.0f / float(n);
        } else {
            p = 0.5f * (fa->GetBody()->GetWorldCenter() + fb->GetBody()->GetWorldCenter());
        }
        physics_.RecordBeginContact(fa, fb, {p.x, p.y});
    }

private:
    PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      b2_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
    b2_->SetContactListener(listener_.get());
    // The callback captures `this`, so the destructor has to take it back from the world.
    world_.SetPointerHitTest([this](Vec2 p) -> GameObject* {
        Collider2D* c = OverlapPoint(p);
        return c ? &c->gameObject() : nullptr;
    });
}

PhysicsWorld::~PhysicsWorld() {
    world_.SetPointerHitTest(nullptr);
    // Components may outlive the physics. With the flag and pointers cleared, a later Unregister
    // returns at once and velocity() no longer reads a freed body.
    for (Collider2D* c : colliders_) {
        c->fixture_ = nullptr;
        c->registered_ = false;
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        rb->body_ = nullptr;
        rb->registered_ = false;
    }
    // Members are destroyed in reverse order, listener_ before b2_, so Box2D must let go of the
    // listener first.
    b2_->SetContactListener(nullptr);
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* p = Find(world)) return *p;
    auto created = std::make_unique<PhysicsWorld>(world);
    // Taken before the move: handing over the unique_ptr leaves the object at the same address.
    PhysicsWorld& ref = *created;
    world.AddSystem(std::move(created));
    return ref;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    return world.GetSystem<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = b2_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    b2_->SetGravity({g.x, g.y});
}

// ---------------------------------------------------------------- registration

// Constant-time removal: the last entry takes the removed one's place (a pooled board switches
// hundreds of colliders off in one pop).
template <class T>
void PhysicsWorld::RemoveFromRegistry(std::vector<T*>& list, T& item) {
    // With [A, B, C], removing A moves C to slot 0, sets its index to 0 and leaves [C, B]. List
    // order is therefore not stable, and code that needs an order sorts by serial_ or compares
    // ids.
    std::size_t i = item.registryIndex_;
    if (i >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    list[i]->registryIndex_ = i;
    list.pop_back();
}

void PhysicsWorld::Register(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    // A new serial on each registration makes a collider that was switched off and on count as a
    // newcomer, so its overlaps enter again.
    c.serial_ = nextSerial_++;
    c.shapeDirty_ = true;
    c.registryIndex_ = colliders_.size();
    colliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider2D& c) {
    if (!c.registered_) return;
    // Done now rather than at the next Sync, because the component may be about to go and the
    // fixture's user data points to it.
    DestroyFixture(c);
    RemoveFromRegistry(colliders_, c);
    c.registered_ = false;
}

void PhysicsWorld::Register(Rigidbody2D& rb) {
    if (rb.registered_) return;
    rb.registered_ = true;
    rb.registryIndex_ = rigidbodies_.size();
    rigidbodies_.push_back(&rb);
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
    if (!rb.registered_) return;
    // A pending velocity is newer than the body's and must not be overwritten. The flag goes up
    // only after the read, since velocity() returns velocity_ itself once it is set.
    if (rb.body_ && !rb.velocityPending_) {
        // Keep the velocity for when the body comes back.
        rb.velocity_ = rb.velocity();
        rb.velocityPending_ = true;
    }
    if (rb.body_) {
        BodyEntry* e = EntryOf(static_cast<b2Body*>(rb.body_));
        // Another rigid body of the same object may have claimed the entry. The pointers are
        // cleared and the mass marked dirty because a new component could be allocated at this
        // address and compare equal to the old one.
        if (e->rigidbody == &rb) e->rigidbody = nullptr;
        e->previousRigidbody = nullptr;
        e->massDirty = true;
    }
    rb.body_ = nullptr;
    RemoveFromRegistry(rigidbodies_, rb);
    rb.registered_ = false;
}

// ---------------------------------------------------------------- bringing Box2D in line

PhysicsWorld::BodyEntry& PhysicsWorld::EntryFor(GameObject& object) {
    if (BodyEntry* found = FindEntry(object.id())) return *found;
    // Inserting at the lower bound keeps entries_ sorted by id, which the binary searches in
    // FindEntry and DestroyEntry rely on.
    auto at = std::lower_bound(entries_.begin(), entries_.end(), object.id(),
                               [](const auto& e, std::uint64_t id) { return e->id < id; });
    BodyEntry& e = **entries_.insert(at, std::make_unique<BodyEntry>());
    e.id = object.id();
    e.object = &object;
    Pose t = PoseOf(object.transform());
    b2BodyDef def;
    // Starts static; SyncBody gives it the rigid body's type later in the same Sync.
    def.type = b2_staticBody;
    def.position.Set(t.x, t.y);
    def.angle = t.angle * kDeg2Rad;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    e.body = b2_->CreateBody(&def);
    // Recording the starting pose as agreed keeps SyncBody from taking the new body for one that
    // game code has moved.
    e.synced = t;
    e.bodyAt = BodyPose(*e.body);
    return e;
}

PhysicsWorld::BodyEntry* PhysicsWorld::FindEntry(std::uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const auto& e, std::uint64_t key) { return e->id < key; });
    return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

void PhysicsWorld::DestroyFixture(Collider2D& c) {
    if (!c.fixture_) return;
    auto* f = static_cast<b2Fixture*>(c.fixture_);
    c.fixture_ = nullptr;
    if (b2_->IsLocked()) {
        // Only reachable if game code ran inside Box2D's step: drop it right after.
        f->GetUserData().pointer = 0;
        doomedFixtures_.push_back(f);
        return;
    }
    b2Body* body = f->GetBody();
    // Removing a fixture makes Box2D recompute the mass from density, which undoes the mass set by
    // SyncBody, so it has to be applied again.
    EntryOf(body)->massDirty = true;
    body->DestroyFixture(f);
}

void PhysicsWorld::DestroyEntry(std::uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const auto& e, std::uint64_t key) { return e->id < key; });
    if (it == entries_.end() || (*it)->id != id) return;
    BodyEntry& e = **it;
    // DestroyBody frees the fixtures with the body. Clearing the colliders' pointers first lets
    // SyncCollider build new ones if the colliders are still in use.
    for (b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f)) c->fixture_ = nullptr;
    if (e.rigidbody) e.rigidbody->body_ = nullptr;
    b2_->DestroyBody(e.body);
    entries_.erase(it);
}

// Works by mark and sweep: every entry starts unclaimed, active rigid bodies and then active
// colliders claim theirs, claimed entries are synced and the rest destroyed. A body thus lives as
// long as either kind of component needs it.
void PhysicsWorld::Sync() {
    for (auto& entry : entries_) {
        BodyEntry& e = *entry;
        e.used = false;
        e.previousRigidbody = e.rigidbody;
        e.rigidbody = nullptr;
    }
    for (Rigidbody2D* rb : rigidbodies_) {
        if (!rb->isActiveAndEnabled()) {
            // A registered component can be inactive. Its velocity is saved as in Unregister, so
            // that it moves on when it becomes active again.
            if (rb->body_ && !rb->velocityPending_) {
                rb->velocity_ = rb->velocity();
                rb->velocityPending_ = true;
            }
            rb->body_ = nullptr;
            continue;
        }
        // The entry kept beside the body saves reading the body itself on every step.
        BodyEntry& e =
            rb->body_ ? *static_cast<BodyEntry*>(rb->entry_) : EntryFor(rb->gameObject());
        e.used = true;
        e.rigidbody = rb;
        rb->body_ = e.body;
        rb->entry_ = &e;
    }
    for (Collider2D* c : colliders_) {
        if (!c->isActiveAndEnabled()) {
            // The collider stays registered and only loses its fixture; the null fixture_ makes
            // SyncCollider rebuild it once it is active.
            DestroyFixture(*c);
            continue;
        }
        // fixtureEntry_ may be read only while fixture_ is set: DestroyEntry clears fixture_ when
        // the entry goes, but leaves fixtureEntry_ stale.
        BodyEntry& e =
            c->fixture_ ? *static_cast<BodyEntry*>(c->fixtureEntry_) : EntryFor(c->gameObject());
        e.used = true;
        SyncCollider(*c, e);
    }
    // Ids are gathered first because DestroyEntry erases from entries_, which would break the loop
    // over it.
    std::vector<std::uint64_t> unused;
    for (auto& entry : entries_) {
        BodyEntry& e = *entry;
        if (!e.used || !e.object) {
            unused.push_back(e.id);
            continue;
        }
        if (e.previousRigidbody != e.rigidbody) e.massDirty = true;
        SyncBody(e);
    }
    for (std::uint64_t id : unused) DestroyEntry(id);
}

void PhysicsWorld::SyncCollider(Collider2D& c, BodyEntry& e) {
    std::array<float, 10> key = FixtureKeyOf(c);
    // The usual case: nothing the fixture was built from has changed, so it keeps its contacts. A
    // rebuild drops them and they begin anew.
    if (c.fixture_ && !c.shapeDirty_ && key == c.fixtureKey_) return;
    DestroyFixture(c);
    Vec3 s = c.transform().lossyScale();
    // The offset scales with its sign, so a mirrored object mirrors its collider: offset 0.5 at
    // scale -2 gives -1. The half extents take absolute values: size 2 at scale -3 gives 3.
    b2Vec2 center(c.offset.x * s.x, c.offset.y * s.y);
    // Locals are enough for the shapes, because CreateFixture clones the one it is given.
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (auto* cc = dynamic_cast<CircleCollider2D*>(&c)) {
        circle.m_p = center;
        circle.m_radius = std::max(cc->worldRadius(), kMinExtent);
        def.shape = &circle;
    } else {
        auto* bc = static_cast<BoxCollider2D*>(&c);
        float hx = std::max(std::fabs(bc->size().x * s.x) * 0.5f, kMinExtent);
        float hy = std::max(std::fabs(bc->size().y * s.y) * 0.5f, kMinExtent);
        box.SetAsBox(hx, hy, center, 0.0f);
        def.shape = &box;
    }
    PhysicsMaterial2D m = c.sharedMaterial ? *c.sharedMaterial : PhysicsMaterial2D{};
    def.isSensor = c.isTrigger();
    def.restitution = m.bounciness;
    def.friction = m.friction;
    def.restitutionThreshold = 0.0f;  // shallow hits bounce too
    // One density for every fixture shares the mass out by area; SyncBody then scales the total to
    // the rigid body's mass.
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = e.body->CreateFixture(&def);
    c.fixtureEntry_ = &e;
    c.fixtureKey_ = key;
    c.shapeDirty_ = false;
    // CreateFixture recomputes the mass from density, so the asked mass must be applied again.
    e.massDirty = true;
}

void PhysicsWorld::SyncBody(BodyEntry& e) {
    b2Body* body = e.body;
    Rigidbody2D* rb = e.rigidbody;
    // A collider without an active rigid body stands on a static body.
    b2BodyType want = rb ? ToBox2D(rb->type_) : b2_staticBody;
    if (body->GetType() != want) {
        body->SetType(want);
        e.massDirty = true;
    }
    bool dynamic = want == b2_dynamicBody;
    if (rb) {
        if (body->IsBullet() != rb->bullet_) body->SetBullet(rb->bullet_);
        if (body->GetGravityScale() != rb->gravityScale_) body->SetGravityScale(rb->gravityScale_);
        if (dynamic && (e.massDirty || e.appliedMass != rb->mass)) {
            // Starts again from the density-based mass, then scales the inertia by the same
            // factor. A 2 by 1 box weighs 2; for an asked mass of 6 its inertia is tripled.
            body->ResetMassData();
            b2MassData md;
            body->GetMassData(&md);
            // Box2D turns a mass of zero or less into 1, so very small values are raised to a tiny
            // positive one.
            float mass = std::max(rb->mass, 1e-4f);
            if (md.mass > 0) md.I *= mass / md.mass;
            md.mass = mass;
            body->SetMassData(&md);
            // Keeps the asked value, not the raised one; otherwise a mass of 0 would differ from
            // it and be applied again on every step.
            e.appliedMass = rb->mass;
            e.massDirty = false;
        }
        // From here velocity() reads the body again, since the flag is down.
        if (rb->velocityPending_) {
            body->SetLinearVelocity({rb->velocity_.x, rb->velocity_.y});
            rb->velocityPending_ = false;
        }
        if (rb->angularPending_) {
            body->SetAngularVelocity(rb->angularVelocity_ * kDeg2Rad);
            rb->angularPending_ = false;
        }
        if (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0) {
            // Acts during the coming step only, as Box2D clears forces after it. For a body that
            // is not dynamic the force is dropped, not saved for later.
            if (dynamic) body->ApplyForceToCenter({rb->pendingForce_.x, rb->pendingForce_.y}, true);
            rb->pendingForce_ = {};
        }
    }
    // Game code moved the object, or a resting body still shows its touch pose: the body follows.
    Pose t = PoseOf(e.object->transform());
    if (!(t == e.synced) || (e.bodyOffSync && !dynamic)) {
        body->SetTransform({t.x, t.y}, t.angle * kDeg2Rad);
        // SetTransform does not wake a sleeping body, which would otherwise hang in the air at its
        // new place.
        if (dynamic) body->SetAwake(true);
        e.synced = t;
        e.bodyAt = BodyPose(*body);
        e.bodyOffSync = false;
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::RecordBeginContact(b2Fixture* fa, b2Fixture* fb, Vec2 point) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    // Null means the fixture is waiting to be removed, so its contact is not reported.
    if (!a || !b) return;
    // Landing code reads the moving body where it touched, not where it bounced to by the end
    // of the step: keep that pose, for the step and for this contact.
    ContactEvent contact{Ref<Collider2D>(a), Ref<Collider2D>(b), point};
    int movers = 0;
    for (b2Body* body : {fa->GetBody(), fb->GetBody()}) {
        if (body->GetType() != b2_dynamicBody) continue;
        BodyEntry* e = EntryOf(body);
        Pose pose = BodyPose(*body);
        if (GameObject* o = e->object.get()) {
            contact.movers[movers] = o->id();
            contact.moverPoses[movers++] = pose;
        }
        // The first touch of the step is what WriteBack shows; later touches live on only in their
        // own contact's moverPoses.
        if (e->touched) continue;
        e->touched = true;
        e->touchPose = pose;
    }
    // Ordering the serials makes (7, 3) and (3, 7) the same pair. If the two part and meet again
    // within one step, only the first touch is reported.
    auto key = std::minmax(a->serial_, b->serial_);
    if (!contactPairs_.insert(key).second) return;
    contacts_.push_back(contact);
}

// Moves the transforms to where this contact happened. If a body hits a wall and then a ball in
// one step, WriteBack has shown it at the wall, and this puts it at the ball before the ball's
// handlers run.
void PhysicsWorld::ShowTouchPose(const ContactEvent& contact) {
    for (int i = 0; i < 2; ++i) {
        BodyEntry* found = FindEntry(contact.movers[i]);
        if (!found) continue;
        BodyEntry& e = *found;
        GameObject* obj = e.object.get();
        // Only a body that still shows a touch pose of this step, unmoved by any handler.
        if (!obj || !e.touched || !(PoseOf(obj->transform()) == e.synced) ||
            e.touchPose == contact.moverPoses[i])
            continue;
        e.touchPose = contact.moverPoses[i];
        WriteTransform(obj->transform(), e.touchPose);
        e.synced = PoseOf(obj->transform());
        e.bodyOffSync = !(e.touchPose == BodyPose(*e.body));
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& entry : entries_) {
        BodyEntry& e = *entry;
        if (e.body->GetType() == b2_staticBody) continue;
        GameObject* obj = e.object.get();
        if (!obj) continue;
        Pose now = BodyPose(*e.body);
        // A body at rest costs no write. With bodyOffSync set, the transform still shows an older
        // pose and is written even though the body stayed put.
        if (!e.touched && !e.bodyOffSync && now == e.bodyAt) continue;
        Pose shown = e.touched ? e.touchPose : now;
        WriteTransform(obj->transform(), shown);
        // Read back rather than copied, so that rounding inside the transform does not look like a
        // move by game code.
        e.synced = PoseOf(obj->transform());
        e.bodyAt = now;
        e.bodyOffSync = !(shown == now);
    }
}

// Ends the touch display once the handlers have run. If a handler moved the object, or made the
// body kinematic or static, the shown pose stays and the next SyncBody takes the body there.
void PhysicsWorld::RestoreUntouched() {
    for (auto& entry : entries_) {
        BodyEntry& e = *entry;
        if (!e.touched) continue;
        e.touched = false;
        if (!e.bodyOffSync) continue;
        GameObject* obj = e.object.get();
        // Still flying and not moved by its handlers: show where the body really is.
        if (!obj || !e.rigidbody || e.rigidbody->bodyType() != BodyType::Dynamic ||
            e.body->GetType() != b2_dynamicBody || !(PoseOf(obj->transform()) == e.synced))
            continue;
        e.bodyAt = BodyPose(*e.body);
        WriteTransform(obj->transform(), e.bodyAt);
        e.synced = PoseOf(obj->transform());
        e.bodyOffSync = false;
    }
}

// Tests overlaps directly at the end-of-step body poses. This also finds pairs in which neither
// body is dynamic, for which Box2D creates no contact. Handlers do not run here, so colliders_
// stays unchanged during the loop.
void PhysicsWorld::QueryTriggers(std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& out) {
    std::vector<b2Fixture*> candidates;
    std::vector<Collider2D*> inside;
    for (Collider2D* t : colliders_) {
        if (!t->isTrigger() || !t->fixture_ || !t->isActiveAndEnabled()) continue;
        auto* tf = static_cast<b2Fixture*>(t->fixture_);
        const b2Transform& xf = tf->GetBody()->GetTransform();
        b2AABB box;
        // Child index 0 is the whole shape, as circles and polygons have just one child.
        tf->GetShape()->ComputeAABB(&box, xf, 0);
        candidates.clear();
        CollectFixtures collect(candidates);
        b2_->QueryAABB(&collect, box);
        inside.clear();
        for (b2Fixture* f : candidates) {
            if (f == tf || f->GetBody() == tf->GetBody()) continue;
            Collider2D* o = ColliderOf(f);
            if (!o || !o->isActiveAndEnabled()) continue;
            // Two triggers: the pair is handled once, from the earlier one.
            if (o->isTrigger() && o->serial_ < t->serial_) continue;
            // The broad phase stores enlarged boxes, so a candidate may be near without touching;
            // this is the exact test.
            if (!b2TestOverlap(tf->GetShape(), 0, f->GetShape(), 0, xf,
                               f->GetBody()->GetTransform()))
                continue;
            inside.push_back(o);
        }
        // Sorting by serial makes the callback order independent of the broad-phase tree.
        std::sort(inside.begin(), inside.end(),
                  [](Collider2D* a, Collider2D* b) { return a->serial_ < b->serial_; });
        for (Collider2D* o : inside) out.push_back({Ref<Collider2D>(t), Ref<Collider2D>(o)});
    }
}

void PhysicsWorld::Dispatch(const std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>>& stays) {
    std::vector<ContactEvent> contacts;
    // Takes the step's contacts out of the members before any handler runs, leaving both
    // containers empty for the next step.
    contacts.swap(contacts_);
    contactPairs_.clear();
    for (auto& ev : contacts) {
        auto valid = [&] {
            Collider2D* a = ev.a.get();
            Collider2D* b = ev.b.get();
            return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled();
        };
        if (!valid()) continue;
        ShowTouchPose(ev);
        Collision2D toA{ev.b.get(), &ev.b->gameObject(), ev.point};
        Collision2D toB{ev.a.get(), &ev.a->gameObject(), ev.point};
        GameObject& objA = ev.a->gameObject();
        GameObject& objB = ev.b->gameObject();
        CallOn(objA, valid, [&](Component& c) { c.OnCollisionEnter2D(toA); });
        if (&objB != &objA) CallOn(objB, valid, [&](Component& c) { c.OnCollisionEnter2D(toB); });
    }

    std::vector<std::pair<std::uint64_t, std::uint64_t>>& inside = insideNow_;
    inside.clear();
    for (auto& stay : stays) {
        // Named references rather than a structured binding: lambdas below capture them.
        auto& tr = stay.first;
        auto& ot = stay.second;
        Collider2D* t = tr.get();
        Collider2D* o = ot.get();
        if (!t || !o) continue;
        auto key = std::make_pair(t->serial_, o->serial_);
        // Noted before the handlers run, so the pair is remembered even if one of them switches a
        // collider off.
        inside.push_back(key);
        // The serials are compared as well: a collider that a handler switched off and on again
        // has a new serial, and this stay no longer applies to it.
        auto valid = [&] {
            return tr && ot && tr->isActiveAndEnabled() && ot->isActiveAndEnabled() &&
                   tr->serial_ == key.first && ot->serial_ == key.second;
        };
        if (!valid()) continue;
        GameObject& objT = t->gameObject();
        GameObject& objO = o->gameObject();
        // If (4, 9) was inside after the last step, only the stay handlers run; if not, enter runs
        // first and stay follows in the same step. The search needs the order that the sort below
        // establishes.
        if (!std::binary_search(insideLastStep_.begin(), insideLastStep_.end(), key)) {
            CallOn(objT, valid, [&](Component& c) { c.OnTriggerEnter2D(*ot.get()); });
            CallOn(objO, valid, [&](Component& c) { c.OnTriggerEnter2D(*tr.get()); });
        }
        CallOn(objT, valid, [&](Component& c) { c.OnTriggerStay2D(*ot.get()); });
        CallOn(objO, valid, [&](Component& c) { c.OnTriggerStay2D(*tr.get()); });
    }
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    // The old list becomes the next step's scratch buffer, which keeps its memory.
    insideLastStep_.swap(inside);
}

void PhysicsWorld::MarkStepStart() {
    // Only a moving body is drawn between its steps; a body's type changes only in Sync.
    for (auto& e : entries_)
        if (GameObject* obj = e->object.get(); obj && e->body->GetType() == b2_dynamicBody)
            e->stepFrom = PoseOf(obj->transform());
}

// Runs after RestoreUntouched, so stepTo is the pose the object finally shows, including what
// handlers did to it.
void PhysicsWorld::MarkStepEnd() {
    movingBodies_ = 0;
    for (auto& entry : entries_) {
        BodyEntry& e = *entry;
        GameObject* obj = e.object.get();
        e.moving = obj && e.body->GetType() == b2_dynamicBody;
        if (!e.moving) continue;
        e.stepTo = PoseOf(obj->transform());
        ++movingBodies_;
    }
}

std::optional<Vec3> PhysicsWorld::DrawnPosition(const GameObject& object) const {
    if (movingBodies_ == 0) return std::nullopt;
    // The object itself, or the nearest parent with a body, carries it.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const BodyEntry* found = FindEntry(t->gameObject().id());
        if (!found) continue;
        const BodyEntry& e = *found;
        // The nearest entry decides, and parents above it are not tried. A pose other than stepTo
        // means that game code has moved the object since.
        if (!e.moving || !(PoseOf(*t) == e.stepTo)) return std::nullopt;
        float f = world_.fixedStepFraction();
        // From x = 1 to x = 3 at fraction 0.25 the shift is (1 - 3) * 0.75 = -1.5, which draws the
        // object at 1.5.
        Vec3 shift{(e.stepFrom.x - e.stepTo.x) * (1 - f), (e.stepFrom.y - e.stepTo.y) * (1 - f), 0};
        return object.transform().position() + shift;
    }
    return std::nullopt;
}

// The order matters: moves made by game code must reach the bodies before stepFrom is taken, and
// transforms must be written before handlers read them.
void PhysicsWorld::FixedStep(World&, float dt) {
    Sync();
    MarkStepStart();
    b2_->Step(dt, kVelocityIterations, kPositionIterations);
    // Step has returned and the world is unlocked, so the postponed removals can run, before the
    // trigger query could meet them.
    for (b2Fixture* f : doomedFixtures_) f->GetBody()->DestroyFixture(f);
    doomedFixtures_.clear();
    WriteBack();
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> stays;
    QueryTriggers(stays);
    Dispatch(stays);
    RestoreUntouched();
    MarkStepEnd();
}

// ---------------------------------------------------------------- queries

Collider2D* PhysicsWorld::OverlapPoint(Vec2 p) const {
    Collider2D* best = nullptr;
    int bestOrder = 0;
    std::uint64_t bestId = 0;
    for (Collider2D* c : colliders_) {
        if (!c->isActiveAndEnabled() || !c->OverlapPoint(p)) continue;
        auto* sprite = c->gameObject().GetComponent<SpriteRenderer>();
        int order = sprite ? sprite->sortingOrder : 0;
        std::uint64_t id = c->gameObject().id();
        if (!best || order > bestOrder || (order == bestOrder && id > bestId)) {
            best = c;
            bestOrder = order;
            bestId = id;
        }
    }
    return best;
}

// Uses the first enabled collider in component order; without one, or without a main camera, there
// is no point to give.
std::optional<Vec2> PhysicsWorld::ScreenPointOf(GameObject& object) {
    for (auto& comp : object.components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        if (!c || !c->isActiveAndEnabled()) continue;
        Camera* cam = world_.mainCamera();
        if (!cam) return std::nullopt;
        return cam->WorldToScreenPoint(Vec3(c->worldCenter()));
    }
    return std::nullopt;
}

}  // namespace engine
