#pragma once

#include "platform/gfx/image.h"

namespace hexapop::art {

// The program's icon for desktop menus and launchers: a rounded dark tile holding a small
// hexagonal stack of glossy balls, `size` pixels square (16 to 1024).
engine::Image PaintAppIcon(int size);

}  // namespace hexapop::art
