#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectMask2D;
class RectTransform;

// What the UI reads of one object's components: its rect transform, its graphics in component
// order, and its first canvas group and first mask.
struct UiParts {
    std::uint64_t id = 0;        // the object's, so that a reused address is not mistaken
    std::size_t components = 0;  // how many it had when they were looked at
    const RectTransform* rect = nullptr;
    std::vector<Graphic*> graphics;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
};

// The UI parts of objects, found once per object instead of by type casts every frame (the
// pointer asks every frame, the drawing again). Components are only ever added to an object, so
// an entry holds while the object's component count does.
class UiPartsCache {
public:
    const UiParts& Of(const GameObject& object);
    // The object is about to be destroyed.
    void Forget(const GameObject& object) { parts_.erase(&object); }

private:
    std::unordered_map<const GameObject*, UiParts> parts_;
};

}  // namespace engine
