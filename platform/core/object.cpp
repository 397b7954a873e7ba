/*
 * Works out world transforms by walking up the parent chain on each call, with nothing cached,
 * while the active state is cached and has to be refreshed. SetActive and SetParent both note the
 * old active state, make the change, refresh the flags below and only then tell the world, so it
 * is told about a hierarchy whose flags already agree.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace engine {
namespace {

// Turns counter-clockwise where y points up: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDeg2Rad;
    // Most objects are not turned: cos(±0) is 1 and sin(±0) is ±0 exactly, without the calls.
    float c = r == 0 ? 1.0f : std::cos(r), s = r == 0 ? r : std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// ---- Transform

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

// The order is scale, rotate, translate. Local (1, 0) under scale 2, rotation 90 and position (5,
// 5) becomes (2, 0), then (0, 2), then (5, 7).
Vec3 Transform::TransformPoint(Vec3 p) const {
    Vec3 s = lossyScale();
    float rot = eulerAngles().z;
    Vec2 v = Rotate({p.x * s.x, p.y * s.y}, rot);
    Vec3 origin = position();
    return {origin.x + v.x, origin.y + v.y, origin.z + p.z * s.z};
}

// Undoes TransformPoint in reverse order. An axis whose scale is about zero has no inverse and
// yields 0.
Vec3 Transform::InverseTransformPoint(Vec3 w) const {
    Vec3 origin = position();
    Vec3 s = lossyScale();
    Vec2 v = Rotate({w.x - origin.x, w.y - origin.y}, -eulerAngles().z);
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(w.z - origin.z, s.z)};
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
    Transform* p = parent();
    if (!p) return localEulerAngles;
    Vec3 pe = p->eulerAngles();
    return {localEulerAngles.x, localEulerAngles.y, pe.z + localEulerAngles.z};
}

// Only z is made relative to the parent: a world z of 90 under a parent turned by 30 is stored as
// 60. x and y are stored as given, matching how eulerAngles reads them.
void Transform::SetEulerAngles(Vec3 world) {
    Transform* p = parent();
    localEulerAngles = world;
    if (p) localEulerAngles.z = world.z - p->eulerAngles().z;
}

// Multiplies axis by axis and ignores rotation, so the skew of a turned child under an unevenly
// scaled parent is not represented.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    if (!p) return localScale;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    GameObject* np = newParent ? &newParent->owner_ : nullptr;
    if (np == owner_.parent_) return;
    // Climbs from the new parent to its root. A loop in the parent links would make the recursive
    // world lookups run forever.
    for (GameObject* a = np; a; a = a->parent_)
        if (a == &owner_) return;  // no cycles
    // Read before the links change, since these values depend on the old parent.
    Vec3 wp = position(), we = eulerAngles(), ws = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    if (owner_.parent_) {
        auto& sib = owner_.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &owner_), sib.end());
    }
    owner_.parent_ = np;
    if (np) np->children_.push_back(&owner_);
    owner_.RefreshActiveInHierarchy();
    if (keepWorld) {
        SetPosition(wp);
        SetEulerAngles(we);
        Vec3 ps = np ? np->transform_.lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 is stored as 3. Under a parent scale of
        // about zero the world value itself is stored.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Comes last so that whatever reacts to the change sees the final transform.
    owner_.PropagateActive(wasActive);
}

const std::vector<GameObject*>& Transform::children() const {
    return owner_.children_;
}
int Transform::childCount() const {
    return int(owner_.children_.size());
}
Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return &owner_.children_[std::size_t(i)]->transform_;
}
Transform* Transform::Find(const std::string& n) const {
    for (auto* c : owner_.children_)
        if (c->name == n) return &c->transform_;
    return nullptr;
}

// ---- GameObject

GameObject::GameObject(World& world, std::string n)
    : name(std::move(n)),
      world_(world),
      transform_(*this),
      life_(std::make_shared<const bool>(true)) {}

GameObject::~GameObject() = default;

// Reads the parent's cached flag, so the parent must be up to date first; the recursion runs from
// the top down for that reason.
void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // then nothing below changes either
    activeInHierarchy_ = now;
    for (GameObject* child : children_) child->RefreshActiveInHierarchy();
}

// Under an inactive parent this changes only the object's own flag: the combined state stays false
// and the world is not told.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive) world_.OnActiveChanged(this, now);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // The new component may have its own Update, so the update pass must look at this object
    // again.
    updatesNothing_ = false;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_.OnComponentAttached(raw);
}

}  // namespace engine
