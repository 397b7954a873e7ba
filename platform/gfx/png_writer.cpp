#include "platform/gfx/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void Flush(png_structp) {}

bool Opaque(const Image& image) {
    return std::all_of(image.argb.begin(), image.argb.end(),
                       [](std::uint32_t p) { return (p >> 24) == 255; });
}

// What one encoding works on, made before libpng starts.
struct Encoding {
    const Image* image;
    bool opaque;
    std::vector<std::uint8_t>* row;         // one row of output pixels
    const std::vector<std::uint8_t>* rgba;  // straight RGBA, for images with alpha
};

// Runs libpng over the image; false on an error. libpng reports errors by jumping back to the
// setjmp here, so this function holds nothing that needs destroying.
bool Encode(png_structp png, png_infop info, const Encoding& e) {
    if (setjmp(png_jmpbuf(png))) return false;
    const Image& image = *e.image;
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 e.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The game's pictures are smooth gradients and flat fills: one cheap filter that predicts
    // from the row above, and fast deflate, give most of the saving for little time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    std::uint8_t* row = e.row->data();
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* src = &image.argb[std::size_t(y) * std::size_t(image.width)];
        if (e.opaque) {
            // Opaque pixels are the same premultiplied or not.
            for (int x = 0; x < image.width; ++x) {
                row[std::size_t(x) * 3] = std::uint8_t(src[x] >> 16);
                row[std::size_t(x) * 3 + 1] = std::uint8_t(src[x] >> 8);
                row[std::size_t(x) * 3 + 2] = std::uint8_t(src[x]);
            }
            png_write_row(png, row);
        } else {
            png_write_row(png,
                          const_cast<std::uint8_t*>(&(*e.rgba)[std::size_t(y) * e.row->size()]));
        }
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != std::size_t(image.width) * std::size_t(image.height))
        return out;
    const bool opaque = Opaque(image);
    std::vector<std::uint8_t> row(std::size_t(image.width) * (opaque ? 3u : 4u));
    std::vector<std::uint8_t> rgba = opaque ? std::vector<std::uint8_t>{} : ToRgba(image);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        png_set_write_fn(png, &out, Append, Flush);
        ok = Encode(png, info, {&image, opaque, &row, &rgba});
    }
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return out;
}

bool WritePng(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return false;
    // Written beside the target and renamed, so a reader never sees half a file.
    std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(part, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace engine
