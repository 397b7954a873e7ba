#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/object.h"

namespace engine {

Vec2 SpriteRenderer::boundsSize() const {
    if (!sprite) return {};
    Vec3 s = transform().lossyScale();
    Vec2 w = sprite->worldSize();
    return {w.x * std::fabs(s.x), w.y * std::fabs(s.y)};
}

void SpriteRenderer::Awake() {
    // Only an object's first renderer is drawn. Components are never taken off an object, so the
    // first stays first: the others need not be listed at all.
    if (gameObject().GetComponent<SpriteRenderer>() == this) SpriteList::Ensure(world()).Add(*this);
}

SpriteList& SpriteList::Ensure(World& world) {
    if (auto* s = world.GetSystem<SpriteList>()) return *s;
    auto s = std::make_unique<SpriteList>();
    SpriteList* raw = s.get();
    world.AddSystem(std::move(s));
    return *raw;
}

std::vector<SpriteRenderer*> SpriteList::Shown() {
    std::erase_if(renderers_, [](const Ref<SpriteRenderer>& r) { return !r; });
    std::vector<SpriteRenderer*> out;
    for (const Ref<SpriteRenderer>& ref : renderers_) {
        SpriteRenderer* r = ref.get();
        const GameObject& o = r->gameObject();
        if (o.isDestroyed() || !o.activeInHierarchy() || !r->enabled() || !r->sprite) continue;
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().id() < b->gameObject().id();
    });
    return out;
}

}  // namespace engine
