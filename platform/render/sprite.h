#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace engine {

struct Image;

// A picture and how big it is in the world: `pixelsPerUnit` image pixels make one world unit;
// the pivot (0..1 from the lower-left) is the point placed on the object's position.
struct Sprite {
    std::string name;
    std::shared_ptr<const Image> image;
    // Nominal size in pixels; the image may hold fewer (art painted at the window's scale).
    int width = 0, height = 0;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    // Radial fill and the like are drawn by UI images; sprites are drawn whole.
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

// The screen pixels a sprite covers at `scale` (its object's lossy scale) under a camera of
// `pixelsPerUnit`, before they are snapped to whole pixels.
inline Vec2 ShownSize(const Sprite& s, Vec3 scale, float pixelsPerUnit) {
    return {s.worldSize().x * std::fabs(scale.x) * pixelsPerUnit,
            s.worldSize().y * std::fabs(scale.y) * pixelsPerUnit};
}

// Draws a sprite at its object's transform, tinted by `color` (the material colour), ordered by
// `sortingOrder` then creation order.
class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
    // Where the picture is drawn at whole pixels (the software renderer), sprites that share an
    // anchor keep their rounded distances from its whole-pixel place, so a group that moves as
    // one (the field's balls) steps a pixel together rather than each at its own moment.
    Ref<GameObject> pixelAnchor;

    // World-space size of the sprite at the object's scale (zero with no sprite).
    Vec2 boundsSize() const;

    void Awake() override;
};

// The sprite renderers made in a world, so that drawing a frame looks through them rather than
// through every object.
class SpriteList : public WorldSystem {
public:
    static SpriteList& Ensure(World& world);
    void Add(SpriteRenderer& renderer) { renderers_.emplace_back(&renderer); }
    // The enabled renderers with a sprite on active objects (an object's first renderer), in
    // sorting order, then in the order the objects were made.
    std::vector<SpriteRenderer*> Shown();

private:
    std::vector<Ref<SpriteRenderer>> renderers_;
};

}  // namespace engine
