#include "platform/render/sprite.h"

#include <cmath>

#include "platform/core/object.h"

namespace engine {

Vec2 SpriteRenderer::boundsSize() const {
    if (!sprite) return {};
    Vec3 s = transform().lossyScale();
    Vec2 w = sprite->worldSize();
    return {w.x * std::fabs(s.x), w.y * std::fabs(s.y)};
}

}  // namespace engine
