#pragma once

#include "platform/core/math.h"

namespace hexapop {

// The screen size for the screen-fitting components.
class ViewUtils {
public:
    // Width and height of the screen in pixels.
    static engine::Vec2 ScreenSize();
};

}  // namespace hexapop
