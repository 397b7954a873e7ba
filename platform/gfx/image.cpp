#include "platform/gfx/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

std::size_t Offset(const Image& image, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
            static_cast<std::size_t>(x)) *
           4;
}

bool Inside(const Image& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

// Premultiplied float copy of an image: four floats a pixel.
std::vector<float> Premultiplied(const Image& image) {
    std::vector<float> out(image.rgba.size());
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        float a = image.rgba[i + 3] / 255.0f;
        out[i] = image.rgba[i] / 255.0f * a;
        out[i + 1] = image.rgba[i + 1] / 255.0f * a;
        out[i + 2] = image.rgba[i + 2] / 255.0f * a;
        out[i + 3] = a;
    }
    return out;
}

Image FromPremultiplied(const std::vector<float>& data, int width, int height) {
    Image out = MakeImage(width, height);
    for (std::size_t i = 0; i < data.size(); i += 4) {
        float a = data[i + 3];
        if (a <= 1e-6f) continue;
        out.rgba[i] = ToByte(data[i] / a);
        out.rgba[i + 1] = ToByte(data[i + 1] / a);
        out.rgba[i + 2] = ToByte(data[i + 2] / a);
        out.rgba[i + 3] = ToByte(a);
    }
    return out;
}

// One box blur pass along rows (stride 4 floats) or columns, radius r pixels, zero outside.
void BoxPass(std::vector<float>& data, int width, int height, int r, bool horizontal) {
    int length = horizontal ? width : height;
    int lines = horizontal ? height : width;
    std::vector<float> line(static_cast<std::size_t>(length) * 4);
    float norm = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> std::size_t {
            int x = horizontal ? i : l;
            int y = horizontal ? l : i;
            return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                   4;
        };
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 4; ++c) line[static_cast<std::size_t>(i) * 4 + c] = data[at(i) + c];
        float sum[4] = {0, 0, 0, 0};
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < length)
                for (int c = 0; c < 4; ++c) sum[c] += line[static_cast<std::size_t>(i) * 4 + c];
        for (int i = 0; i < length; ++i) {
            for (int c = 0; c < 4; ++c) data[at(i) + c] = sum[c] * norm;
            int out = i - r, in = i + r + 1;
            if (out >= 0)
                for (int c = 0; c < 4; ++c) sum[c] -= line[static_cast<std::size_t>(out) * 4 + c];
            if (in < length)
                for (int c = 0; c < 4; ++c) sum[c] += line[static_cast<std::size_t>(in) * 4 + c];
        }
    }
}

// Halves an image with a 2x2 box filter (odd last rows or columns are averaged with themselves).
Image Halve(const Image& image) {
    int w = std::max(1, image.width / 2), h = std::max(1, image.height / 2);
    std::vector<float> src = Premultiplied(image);
    std::vector<float> dst(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                float sum = 0;
                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i) {
                        int sx = std::min(image.width - 1, x * 2 + i);
                        int sy = std::min(image.height - 1, y * 2 + j);
                        sum += src[Offset(image, sx, sy) + c];
                    }
                dst[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    c] = sum / 4.0f;
            }
    return FromPremultiplied(dst, w, h);
}

}  // namespace

Image MakeImage(int width, int height, Color fill) {
    Image image;
    image.width = std::max(0, width);
    image.height = std::max(0, height);
    image.rgba.resize(static_cast<std::size_t>(image.width) *
                      static_cast<std::size_t>(image.height) * 4);
    std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if (px[0] || px[1] || px[2] || px[3])
        for (std::size_t i = 0; i < image.rgba.size(); i += 4)
            std::copy(px, px + 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return image;
}

Color PixelAt(const Image& image, int x, int y) {
    if (!Inside(image, x, y)) return {0, 0, 0, 0};
    const std::uint8_t* p = &image.rgba[Offset(image, x, y)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void SetPixel(Image& image, int x, int y, Color color) {
    if (!Inside(image, x, y)) return;
    std::uint8_t* p = &image.rgba[Offset(image, x, y)];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

void BlendPixel(Image& image, int x, int y, Color color) {
    if (!Inside(image, x, y) || color.a <= 0.0f) return;
    std::uint8_t* p = &image.rgba[Offset(image, x, y)];
    float sa = Clamp01(color.a);
    if (sa >= 1.0f || p[3] == 0) {
        // Nothing shows through, or nothing lies below: the source as it is.
        p[0] = ToByte(color.r);
        p[1] = ToByte(color.g);
        p[2] = ToByte(color.b);
        p[3] = ToByte(sa);
        return;
    }
    float da = p[3] / 255.0f;
    float oa = sa + da * (1.0f - sa);
    if (oa <= 1e-6f) return;
    float keep = da * (1.0f - sa);
    p[0] = ToByte((color.r * sa + p[0] / 255.0f * keep) / oa);
    p[1] = ToByte((color.g * sa + p[1] / 255.0f * keep) / oa);
    p[2] = ToByte((color.b * sa + p[2] / 255.0f * keep) / oa);
    p[3] = ToByte(oa);
}

void Composite(Image& target, const Image& source, int x, int y, float opacity) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(target.width, x + source.width);
    int y1 = std::min(target.height, y + source.height);
    for (int ty = y0; ty < y1; ++ty)
        for (int tx = x0; tx < x1; ++tx) {
            const std::uint8_t* s = &source.rgba[Offset(source, tx - x, ty - y)];
            if (s[3] == 0) continue;
            BlendPixel(target, tx, ty,
                       {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f * opacity});
        }
}

void ClipToAlpha(Image& image, const Image& mask, int x, int y) {
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            std::uint8_t& a = image.rgba[Offset(image, px, py) + 3];
            a = static_cast<std::uint8_t>(a * PixelAt(mask, px - x, py - y).a + 0.5f);
        }
}

Image Silhouette(const Image& image, Color color) {
    Image out = MakeImage(image.width, image.height, {color.r, color.g, color.b, 0});
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        out.rgba[i + 3] = ToByte(image.rgba[i + 3] / 255.0f * color.a);
    return out;
}

Image Blur(const Image& image, float radius) {
    int r = static_cast<int>(std::lround(radius));
    if (r < 1 || image.width == 0 || image.height == 0) return image;
    // Work only on the part that holds something, plus the reach of the three passes.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.rgba[Offset(image, x, y) + 3] != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return image;
    int reach = 3 * r + 1;
    x0 = std::max(0, x0 - reach);
    y0 = std::max(0, y0 - reach);
    x1 = std::min(image.width - 1, x1 + reach);
    y1 = std::min(image.height - 1, y1 + reach);
    Image part = MakeImage(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(Offset(image, x0, y)),
                    part.width * 4,
                    part.rgba.begin() + static_cast<std::ptrdiff_t>(Offset(part, 0, y - y0)));
    std::vector<float> data = Premultiplied(part);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(data, part.width, part.height, r, true);
        BoxPass(data, part.width, part.height, r, false);
    }
    Image soft = FromPremultiplied(data, part.width, part.height);
    Image out = MakeImage(image.width, image.height);
    for (int y = y0; y <= y1; ++y)
        std::copy_n(soft.rgba.begin() + static_cast<std::ptrdiff_t>(Offset(soft, 0, y - y0)),
                    soft.width * 4,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(Offset(out, x0, y)));
    return out;
}

void DrawShadow(Image& target, const Image& shape, int x, int y, float dx, float dy, float blur,
                Color color) {
    Image shadow = Blur(Silhouette(shape, color), blur);
    Composite(target, shadow, x + static_cast<int>(std::lround(dx)),
              y + static_cast<int>(std::lround(dy)));
}

Image Scale(const Image& image, int width, int height) {
    if (width <= 0 || height <= 0 || image.width == 0 || image.height == 0)
        return MakeImage(width, height);
    Image src = image;
    while (src.width >= width * 2 && src.height >= height * 2) src = Halve(src);
    std::vector<float> data = Premultiplied(src);
    std::vector<float> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    float sx = static_cast<float>(src.width) / static_cast<float>(width);
    float sy = static_cast<float>(src.height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(src.height - 1));
        int y0 = static_cast<int>(fy), y1 = std::min(src.height - 1, y0 + 1);
        float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(src.width - 1));
            int x0 = static_cast<int>(fx), x1 = std::min(src.width - 1, x0 + 1);
            float tx = fx - static_cast<float>(x0);
            for (int c = 0; c < 4; ++c) {
                float top = Lerp(data[Offset(src, x0, y0) + c], data[Offset(src, x1, y0) + c], tx);
                float bottom =
                    Lerp(data[Offset(src, x0, y1) + c], data[Offset(src, x1, y1) + c], tx);
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    c] = Lerp(top, bottom, ty);
            }
        }
    }
    return FromPremultiplied(out, width, height);
}

void Tint(Image& image, Color tint) {
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = ToByte(image.rgba[i] / 255.0f * tint.r);
        image.rgba[i + 1] = ToByte(image.rgba[i + 1] / 255.0f * tint.g);
        image.rgba[i + 2] = ToByte(image.rgba[i + 2] / 255.0f * tint.b);
        image.rgba[i + 3] = ToByte(image.rgba[i + 3] / 255.0f * tint.a);
    }
}

}  // namespace engine
