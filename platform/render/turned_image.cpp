#include "platform/render/turned_image.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// The premultiplied pixel at (x, y), transparent outside the image.
std::uint32_t Texel(const Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return image.argb[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
}

// Rounds a non-negative value to the nearest whole number, halves up: std::lround for v >= 0,
// without the library call (this runs four times a pixel).
std::uint32_t RoundUp(float v) {
    int i = int(v);
    return std::uint32_t(i + (v - float(i) >= 0.5f ? 1 : 0));
}

// Bilinear sample at image coordinates (fx, fy), pixel centres at whole numbers. Premultiplied
// colour blends without dark fringes.
std::uint32_t Sample(const Image& image, float fx, float fy) {
    // Wholly outside: none of the four pixels is in the image.
    if (!(fx > -1.0f && fy > -1.0f && fx < float(image.width) && fy < float(image.height)))
        return 0;
    int x = int(std::floor(fx)), y = int(std::floor(fy));
    float ax = fx - float(x), ay = fy - float(y);
    const std::uint32_t p[4] = {Texel(image, x, y), Texel(image, x + 1, y), Texel(image, x, y + 1),
                                Texel(image, x + 1, y + 1)};
    if ((p[0] | p[1] | p[2] | p[3]) == 0) return 0;
    const float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float v = 0;
        for (int i = 0; i < 4; ++i) v += w[i] * float((p[i] >> shift) & 0xFF);
        out |= RoundUp(v) << shift;
    }
    return out;
}

}  // namespace

TurnedImage TurnImage(const Image& image, float w, float h, float angleDegrees, bool flipX) {
    TurnedImage out;
    if (image.width <= 0 || image.height <= 0 || !(w > 0) || !(h > 0)) return out;
    float r = angleDegrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    float cx = w / 2, cy = h / 2;
    float hw = (w * std::fabs(cs) + h * std::fabs(sn)) / 2;
    float hh = (w * std::fabs(sn) + h * std::fabs(cs)) / 2;
    // The box around the turned corners, a pixel wider all round for the filtered edge.
    int x0 = int(std::floor(cx - hw)) - 1, y0 = int(std::floor(cy - hh)) - 1;
    int x1 = int(std::ceil(cx + hw)) + 1, y1 = int(std::ceil(cy + hh)) + 1;
    out.left = x0;
    out.top = y0;
    out.image = MakeImage(x1 - x0, y1 - y0);
    float toImageX = float(image.width) / w, toImageY = float(image.height) / h;
    std::uint32_t* px = out.image.argb.data();
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            // From a pixel centre of the turned picture back into the upright rectangle.
            float dx = float(i) + 0.5f - cx, dy = float(j) + 0.5f - cy;
            float u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
            if (flipX) u = -u;
            *px++ = Sample(image, (u + cx) * toImageX - 0.5f, (v + cy) * toImageY - 0.5f);
        }
    return out;
}

}  // namespace engine
