#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/image.h"

namespace engine {

// A PNG file of the image (8-bit RGBA, no interlace). The pixel data is stored uncompressed, in
// deflate "stored" blocks, which every PNG reader accepts: the files are for screenshots and
// contact sheets, not for shipping. Empty for an image without pixels or whose
// buffer does not match its size.
std::vector<std::uint8_t> EncodePng(const Image& image);

// Writes EncodePng(image) to `path`; false (and no partial file left behind) if it cannot.
bool WritePng(const Image& image, const std::string& path);

// The checksums PNG and zlib use: CRC-32 (ISO 3309, as in PNG chunks) and Adler-32.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

}  // namespace engine
