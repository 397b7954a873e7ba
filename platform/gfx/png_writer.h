#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/image.h"

namespace engine {

// A compressed PNG file of the image (libpng): 8-bit RGB when every pixel is opaque (a
// screenshot), 8-bit RGBA with straight alpha otherwise. Compression is tuned for speed: a
// screenshot is written while a script or a player waits. Empty for an image without pixels or
// whose buffer does not match its size.
std::vector<std::uint8_t> EncodePng(const Image& image);

// Writes EncodePng(image) to `path`; false (and no partial file left behind) if it cannot.
bool WritePng(const Image& image, const std::string& path);

}  // namespace engine
