/*
 * Multiplies colour, tint and group alpha per channel, so white tint changes nothing, and looks up
 * the object's RectTransform.
 */
#include "platform/ui/graphic.h"

#include "platform/core/object.h"

namespace engine {

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
            color.a * tint_.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

}  // namespace engine
