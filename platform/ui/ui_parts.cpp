/*
 * Sorts an object's components by type in a single pass and hands back the stored result until the
 * object's id or component count changes.
 */
#include "platform/ui/ui_parts.h"

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

const UiParts& UiPartsCache::Of(const GameObject& object) {
    UiParts& p = parts_[&object];
    const auto& components = object.components();
    if (p.id == object.id() && p.components == components.size()) return p;
    // Starting from a blank entry matters on a rescan: graphics are appended, so old ones would
    // otherwise be listed twice or belong to a dead object.
    p = UiParts{};
    p.id = object.id();
    p.components = components.size();
    for (const auto& c : components) {
        Component* comp = c.get();
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            p.graphics.push_back(g);
        } else if (auto* rt = dynamic_cast<const RectTransform*>(comp)) {
            if (!p.rect) p.rect = rt;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            if (!p.group) p.group = group;
        } else if (auto* mask = dynamic_cast<RectMask2D*>(comp)) {
            if (!p.mask) p.mask = mask;
        }
    }
    return p;
}

}  // namespace engine
