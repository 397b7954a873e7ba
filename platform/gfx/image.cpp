#include "platform/gfx/image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gfx/cairo_target.h"

namespace engine {

namespace {

std::uint32_t ToByte(float v) {
    return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f);
}

// A straight colour as a premultiplied pixel.
std::uint32_t Pack(Color c) {
    float a = Clamp01(c.a);
    return ToByte(a) << 24 | ToByte(c.r * a) << 16 | ToByte(c.g * a) << 8 | ToByte(c.b * a);
}

std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

// Straight 0..255 from a premultiplied channel, rounded.
std::uint8_t Unpremultiply(std::uint32_t value, std::uint32_t alpha) {
    return static_cast<std::uint8_t>(std::min(255u, (value * 255 + alpha / 2) / alpha));
}

// Whole pixels that hold `units` at `scale` (a hair of rounding error is not a pixel more).
int Pixels(float units, float scale) {
    return std::max(0, static_cast<int>(std::ceil(units * scale - 1e-3f)));
}

// Puts `source` (the pixels of `image`), top-left at (x, y) units of `target` plus the image's
// origin, as the context's source: pixel for pixel at a whole-pixel offset when the scales
// agree, resampled otherwise.
void SetSourceImage(cairo_t* cr, const Image& target, const Image& image, cairo_surface_t* source,
                    float x, float y) {
    const float sourceScale = image.scale;
    if (std::fabs(sourceScale - target.scale) < 1e-4f) {
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, source, std::lround(x * target.scale) + image.originX,
                                 std::lround(y * target.scale) + image.originY);
        return;
    }
    x += float(image.originX) / sourceScale;
    y += float(image.originY) / sourceScale;
    // Kept to the source's own area, over which its edge pixels reach right to the border
    // instead of fading out half a pixel early.
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1 / sourceScale, 1 / sourceScale);
    cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(source),
                    cairo_image_surface_get_height(source));
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, 0, 0);
    // Grown, bilinear is smooth and fast (cairo's GOOD would convolve); shrunk, GOOD averages.
    cairo_pattern_set_filter(cairo_get_source(cr), sourceScale < target.scale
                                                       ? CAIRO_FILTER_BILINEAR
                                                       : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
}

bool Inside(const Image& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width && y < image.height &&
           image.argb.size() == std::size_t(image.width) * std::size_t(image.height);
}

std::size_t Index(const Image& image, int x, int y) {
    return std::size_t(y) * std::size_t(image.width) + std::size_t(x);
}

// The smallest rectangle [x0, x1] x [y0, y1] holding every pixel with any alpha; false if none.
bool Content(const Image& image, int& x0, int& y0, int& x1, int& y1) {
    x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = &image.argb[Index(image, 0, y)];
        // In from both ends: the middle of a row cannot widen what is found.
        int first = 0;
        while (first < image.width && !(row[first] >> 24)) ++first;
        if (first == image.width) continue;
        int last = image.width - 1;
        while (!(row[last] >> 24)) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    return x1 >= 0;
}

// One box blur of radius r of `in` into `out` (n values each), zero outside.
void BoxLine(const std::uint8_t* in, std::uint8_t* out, int n, int r) {
    // The mean by a multiply: exact enough for 8-bit values over any window.
    const std::uint32_t scale = (1u << 16) / std::uint32_t(2 * r + 1);
    auto mean = [scale](std::uint32_t sum) {
        return std::uint8_t(std::min(255u, (sum * scale + (1u << 15)) >> 16));
    };
    std::uint32_t sum = 0;
    for (int i = 0; i <= r && i < n; ++i) sum += in[i];
    // The window enters, slides whole through the middle, then leaves: no tests in the middle.
    int i = 0;
    const int head = std::min(n, r), tail = std::max(head, n - r - 1);
    for (; i < head; ++i) {
        out[i] = mean(sum);
        if (i + r + 1 < n) sum += in[i + r + 1];
    }
    for (; i < tail; ++i) {
        out[i] = mean(sum);
        sum += in[i + r + 1];
        sum -= in[i - r];
    }
    for (; i < n; ++i) {
        out[i] = mean(sum);
        if (i - r >= 0) sum -= in[i - r];
        if (i + r + 1 < n) sum += in[i + r + 1];
    }
}

// Box radii for three passes whose sum comes closest to a Gaussian of variance `variance`
// (boxes of two neighbouring odd widths, as many of each as fit best).
struct Boxes {
    int radius[3];
};
Boxes BoxesFor(double variance) {
    const double ideal = std::sqrt(12.0 * variance / 3 + 1);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    lower = std::max(1, lower);
    const int upper = lower + 2;
    const double ideals =
        (12.0 * variance - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4);
    const int m = std::clamp(static_cast<int>(std::lround(ideals)), 0, 3);
    Boxes boxes{};
    for (int i = 0; i < 3; ++i) boxes.radius[i] = ((i < m ? lower : upper) - 1) / 2;
    return boxes;
}

// The three box blurs along every row of a w x h plane, a row at a time while it is in the
// cache.
void BlurRows(std::vector<std::uint8_t>& plane, int w, int h, const Boxes& boxes) {
    std::vector<std::uint8_t> a(static_cast<std::size_t>(w)), b(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = plane.data() + std::size_t(y) * std::size_t(w);
        BoxLine(row, a.data(), w, boxes.radius[0]);
        BoxLine(a.data(), b.data(), w, boxes.radius[1]);
        BoxLine(b.data(), row, w, boxes.radius[2]);
    }
}

// One box blur of radius r down every column of the w x h plane `in` into `out`, zero outside:
// the sums of all columns slide together a row at a time, which the compiler runs in lanes.
void BoxColumns(const std::uint8_t* in, std::uint8_t* out, int w, int h, int r,
                std::vector<std::uint32_t>& sum) {
    const std::uint32_t scale = (1u << 16) / std::uint32_t(2 * r + 1);
    sum.assign(std::size_t(w), 0);
    auto add = [&](int y, bool subtract) {
        const std::uint8_t* row = in + std::size_t(y) * std::size_t(w);
        if (subtract)
            for (int x = 0; x < w; ++x) sum[std::size_t(x)] -= row[x];
        else
            for (int x = 0; x < w; ++x) sum[std::size_t(x)] += row[x];
    };
    for (int y = 0; y <= r && y < h; ++y) add(y, false);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* dst = out + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            dst[x] = std::uint8_t(std::min(255u, (sum[std::size_t(x)] * scale + (1u << 15)) >> 16));
        if (y + r + 1 < h) add(y + r + 1, false);
        if (y - r >= 0) add(y - r, true);
    }
}

// Three box passes each way: close to a Gaussian of variance `variance` (in pixels squared).
void BlurPlane(std::vector<std::uint8_t>& plane, int w, int h, double variance) {
    Boxes boxes = BoxesFor(variance);
    BlurRows(plane, w, h, boxes);
    std::vector<std::uint8_t> a(plane.size()), b(plane.size());
    std::vector<std::uint32_t> sum;
    BoxColumns(plane.data(), a.data(), w, h, boxes.radius[0], sum);
    BoxColumns(a.data(), b.data(), w, h, boxes.radius[1], sum);
    BoxColumns(b.data(), plane.data(), w, h, boxes.radius[2], sum);
}

// Where a blur that spreads `reach` pixels of `image` can reach: its content grown by that and
// kept inside the image. False if the image is empty.
bool BlurArea(const Image& image, int reach, int& x0, int& y0, int& w, int& h) {
    int x1, y1;
    if (!Content(image, x0, y0, x1, y1)) return false;
    x0 = std::max(0, x0 - reach);
    y0 = std::max(0, y0 - reach);
    w = std::min(image.width - 1, x1 + reach) - x0 + 1;
    h = std::min(image.height - 1, y1 + reach) - y0 + 1;
    return true;
}

// Adds one channel of n pixels, F at a time, to the cells of `row` (the last cell may be short).
// F is fixed so that the inner sum unrolls.
template <int F>
void SumCells(const std::uint32_t* src, int n, int shift, std::uint32_t* row) {
    const int full = n / F;
    for (int cell = 0; cell < full; ++cell, src += F) {
        std::uint32_t sum = 0;
        for (int k = 0; k < F; ++k) sum += (src[k] >> shift) & 0xFF;
        row[cell] += sum;
    }
    for (int x = full * F; x < n; ++x, ++src) row[full] += (*src >> shift) & 0xFF;
}

// One channel of the w x h area at (x0, y0) of `image`, averaged over f x f blocks (outside
// the image counts as clear): a plane of ceil(w / f) x ceil(h / f).
std::vector<std::uint8_t> Shrunk(const Image& image, int shift, int x0, int y0, int w, int h,
                                 int f) {
    const int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
    const int n = std::min(w, image.width - x0);
    if (f == 1) {
        std::vector<std::uint8_t> plane(std::size_t(w) * std::size_t(h), 0);
        for (int y = 0; y < h && y0 + y < image.height; ++y) {
            const std::uint32_t* src = &image.argb[Index(image, x0, y0 + y)];
            std::uint8_t* row = &plane[std::size_t(y) * std::size_t(w)];
            for (int x = 0; x < n; ++x) row[x] = std::uint8_t(src[x] >> shift);
        }
        return plane;
    }
    std::vector<std::uint32_t> sums(std::size_t(sw) * std::size_t(sh), 0);
    for (int y = 0; y < h && y0 + y < image.height; ++y) {
        const std::uint32_t* src = &image.argb[Index(image, x0, y0 + y)];
        std::uint32_t* row = &sums[std::size_t(y / f) * std::size_t(sw)];
        if (f == 4)
            SumCells<4>(src, n, shift, row);
        else
            SumCells<2>(src, n, shift, row);
    }
    std::vector<std::uint8_t> plane(sums.size());
    const std::uint32_t cells = std::uint32_t(f * f);
    for (std::size_t i = 0; i < sums.size(); ++i)
        plane[i] = std::uint8_t((sums[i] + cells / 2) / cells);
    return plane;
}

// One row of sw plane cells grown across into w values by the taps `at` and `weight` (in 1/256).
// For a factor F of 2 or 4, the cells away from the ends take fixed taps by phase, with no table.
template <int F>
void GrowAcross(const std::uint8_t* src, int sw, int w, std::uint8_t* dst,
                const std::vector<int>& at, const std::vector<int>& weight) {
    auto tap = [&](int x) {
        int i = at[std::size_t(x)], k = weight[std::size_t(x)];
        int next = k ? src[i + 1] : 0;
        dst[x] = std::uint8_t((src[i] * (256 - k) + next * k + 128) >> 8);
    };
    if constexpr (F == 0) {
        for (int x = 0; x < w; ++x) tap(x);
    } else {
        // Output F j + p lies (p + 0.5) / F - 0.5 of a cell from cell j's centre: between cells
        // j - 1 and j for the first half of the phases, j and j + 1 for the rest.
        constexpr auto taps = [] {
            std::array<int, F> k{};
            for (int p = 0; p < F; ++p) {
                float q = (float(p) + 0.5f) / float(F) - 0.5f;
                k[std::size_t(p)] = int((q < 0 ? q + 1 : q) * 256 + 0.5f);
            }
            return k;
        }();
        const int end = std::min(sw - 1, w / F);  // cells whose outputs have both taps inside
        for (int x = 0; x < std::min(w, F); ++x) tap(x);
        for (int j = 1; j < end; ++j)
            for (int p = 0; p < F; ++p) {
                const int lo = p < F / 2 ? j - 1 : j, k = taps[std::size_t(p)];
                dst[F * j + p] = std::uint8_t((src[lo] * (256 - k) + src[lo + 1] * k + 128) >> 8);
            }
        for (int x = std::max(F, end * F); x < w; ++x) tap(x);
    }
}

// A plane of sw x sh grown f times by bilinear filtering into the w x h rows at `out`, `stride`
// bytes apart (w <= sw * f, h <= sh * f).
void GrowInto(const std::vector<std::uint8_t>& plane, int sw, int sh, int f, int w, int h,
              std::uint8_t* out, std::size_t stride) {
    if (f == 1) {
        for (int y = 0; y < h; ++y)
            std::copy_n(&plane[std::size_t(y) * std::size_t(sw)], w, out + std::size_t(y) * stride);
        return;
    }
    // Where each output column and row falls between two of the plane's, in 1/256 steps.
    auto taps = [f](int n, int limit, std::vector<int>& at, std::vector<int>& weight) {
        at.resize(std::size_t(n));
        weight.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            float pos = std::max(0.0f, (float(i) + 0.5f) / float(f) - 0.5f);
            int lo = std::min(int(pos), limit - 1);
            at[std::size_t(i)] = lo;
            weight[std::size_t(i)] = lo + 1 < limit ? int((pos - float(lo)) * 256 + 0.5f) : 0;
        }
    };
    std::vector<int> ax, wx, ay, wy;
    taps(w, sw, ax, wx);
    taps(h, sh, ay, wy);
    // Rows of the plane grown across first (each used by about f output rows), then mixed; in
    // 8-bit steps, so that the mixing of rows, most of the work, runs in 16-bit lanes.
    std::vector<std::uint8_t> wide(std::size_t(w) * std::size_t(sh));
    for (int y = 0; y < sh; ++y) {
        const std::uint8_t* src = &plane[std::size_t(y) * std::size_t(sw)];
        std::uint8_t* dst = &wide[std::size_t(y) * std::size_t(w)];
        if (f == 2)
            GrowAcross<2>(src, sw, w, dst, ax, wx);
        else if (f == 4)
            GrowAcross<4>(src, sw, w, dst, ax, wx);
        else
            GrowAcross<0>(src, sw, w, dst, ax, wx);
    }
    for (int y = 0; y < h; ++y) {
        const int j = ay[std::size_t(y)];
        const std::uint16_t k = std::uint16_t(wy[std::size_t(y)]), keep = std::uint16_t(256 - k);
        const std::uint8_t* top = &wide[std::size_t(j) * std::size_t(w)];
        std::uint8_t* dst = out + std::size_t(y) * stride;
        if (!k) {
            std::copy_n(top, w, dst);
            continue;
        }
        const std::uint8_t* bottom = top + w;
        for (int x = 0; x < w; ++x)
            dst[x] = std::uint8_t(std::uint16_t(top[x] * keep + bottom[x] * k + 128) >> 8);
    }
}

// The fraction of the resolution a blur of radius r (pixels) is worked at: a soft result does
// not show the detail a half or a quarter drops.
int BlurShrink(int r) {
    return r >= 6 ? 4 : r >= 2 ? 2 : 1;
}

// A blurred copy of an image's content (of its alpha alone, or of all four premultiplied
// channels) as a cairo pattern laid over the image's pixels, `grow` result pixels to an image
// pixel (an image painted at a fraction of the resolution, see ShadowLayer). `radius` is in
// result pixels. Wide blurs work at a half or a quarter of the resolution, grown back by bilinear
// filtering. No pattern for an image without content.
class SoftCopy {
public:
    SoftCopy(const Image& image, float radius, int grow, bool alphaOnly) {
        int r = std::max(1, static_cast<int>(std::lround(radius))), x0, y0, w, h;
        // An image already painted small needs less shrinking, or none.
        const int shrink = std::max(1, BlurShrink(r) / grow), f = shrink * grow;
        if (!BlurArea(image, (3 * r + grow) / grow, x0, y0, w, h)) return;
        // Three boxes of radius r have the variance r (r + 1); at 1/f of the resolution that is
        // f^2 times smaller, less what averaging down (f^2 - 1) / 12 and growing back by
        // bilinear filtering (f^2 / 6) spread already.
        const double spread = f > 1 ? (f * f - 1) / 12.0 + f * f / 6.0 : 0;
        const double variance =
            std::max(0.25, (double(radius) * (radius + 1) - spread) / double(f * f));
        const int sw = (w + shrink - 1) / shrink, sh = (h + shrink - 1) / shrink;
        const int channels = alphaOnly ? 1 : 4;
        w *= grow;
        h *= grow;
        surface_ =
            cairo_image_surface_create(alphaOnly ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(surface_);
        unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        std::vector<std::uint8_t> planes[4];
        for (int c = 0; c < channels; ++c) {
            std::vector<std::uint8_t> plane =
                Shrunk(image, alphaOnly ? 24 : c * 8, x0, y0, w / grow, h / grow, shrink);
            BlurPlane(plane, sw, sh, variance);
            // Alpha alone grows straight into the mask; colour is packed below.
            if (alphaOnly) {
                GrowInto(plane, sw, sh, f, w, h, data, std::size_t(stride));
            } else {
                planes[c].resize(std::size_t(w) * std::size_t(h));
                GrowInto(plane, sw, sh, f, w, h, planes[c].data(), std::size_t(w));
            }
        }
        for (int y = 0; y < h && !alphaOnly; ++y) {
            const std::size_t at = std::size_t(y) * std::size_t(w);
            auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
            for (int x = 0; x < w; ++x) {
                std::uint32_t a = planes[3][at + std::size_t(x)], p = a << 24;
                // Rounding may leave a channel a step above its alpha; keep it premultiplied.
                for (int c = 0; c < 3; ++c)
                    p |= std::min(std::uint32_t(planes[c][at + std::size_t(x)]), a) << (c * 8);
                row[x] = p;
            }
        }
        cairo_surface_mark_dirty(surface_);
        pattern_ = cairo_pattern_create_for_surface(surface_);
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, -x0 * grow, -y0 * grow);
        cairo_pattern_set_matrix(pattern_, &m);
        cairo_pattern_set_filter(pattern_, CAIRO_FILTER_NEAREST);
    }
    ~SoftCopy() {
        if (pattern_) cairo_pattern_destroy(pattern_);
        if (surface_) cairo_surface_destroy(surface_);
    }
    SoftCopy(const SoftCopy&) = delete;
    SoftCopy& operator=(const SoftCopy&) = delete;
    cairo_pattern_t* pattern() const { return pattern_; }

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_pattern_t* pattern_ = nullptr;
};

}  // namespace

Image MakeImage(int width, int height, Color fill, float scale) {
    Image image;
    image.scale = scale > 0 ? scale : 1;
    image.width = Pixels(width, image.scale);
    image.height = Pixels(height, image.scale);
    image.argb.assign(std::size_t(image.width) * std::size_t(image.height), Pack(fill));
    return image;
}

Image MakeLayer(const Image& like) {
    Image image;
    image.width = like.width;
    image.height = like.height;
    image.scale = like.scale;
    image.originX = like.originX;
    image.originY = like.originY;
    image.argb.assign(std::size_t(image.width) * std::size_t(image.height), 0);
    return image;
}

Image MakeLayer(const Image& like, float x, float y, float width, float height) {
    // In pixels of the picture `like` belongs to.
    const int x0 = std::max(like.originX, static_cast<int>(std::floor(x * like.scale)));
    const int y0 = std::max(like.originY, static_cast<int>(std::floor(y * like.scale)));
    const int x1 =
        std::min(like.originX + like.width, static_cast<int>(std::ceil((x + width) * like.scale)));
    const int y1 = std::min(like.originY + like.height,
                            static_cast<int>(std::ceil((y + height) * like.scale)));
    Image image;
    image.scale = like.scale;
    image.originX = x0;
    image.originY = y0;
    image.width = std::max(0, x1 - x0);
    image.height = std::max(0, y1 - y0);
    image.argb.assign(std::size_t(image.width) * std::size_t(image.height), 0);
    return image;
}

Image ImageFromRgba(int width, int height, const std::uint8_t* rgba, std::size_t stride) {
    Image image = MakeImage(width, height);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* s = rgba + std::size_t(y) * stride;
        std::uint32_t* d = &image.argb[Index(image, 0, y)];
        for (int x = 0; x < image.width; ++x, s += 4) {
            std::uint32_t a = s[3];
            auto pre = [a](std::uint32_t v) { return (v * a + 127) / 255; };
            d[x] = a << 24 | pre(s[0]) << 16 | pre(s[1]) << 8 | pre(s[2]);
        }
    }
    return image;
}

namespace {

// One premultiplied ARGB pixel as straight ARGB.
std::uint32_t Straight(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0 || a == 255) return a == 0 ? 0 : p;
    return a << 24 | std::uint32_t(Unpremultiply(Channel(p, 16), a)) << 16 |
           std::uint32_t(Unpremultiply(Channel(p, 8), a)) << 8 | Unpremultiply(Channel(p, 0), a);
}

}  // namespace

std::vector<std::uint8_t> ToRgba(const Image& image) {
    std::vector<std::uint8_t> out(image.argb.size() * 4);
    for (std::size_t i = 0; i < image.argb.size(); ++i) {
        std::uint32_t s = Straight(image.argb[i]);
        std::uint8_t* d = &out[i * 4];
        d[0] = std::uint8_t(Channel(s, 16));
        d[1] = std::uint8_t(Channel(s, 8));
        d[2] = std::uint8_t(Channel(s, 0));
        d[3] = std::uint8_t(s >> 24);
    }
    return out;
}

std::vector<std::uint32_t> ToStraightArgb(const Image& image) {
    std::vector<std::uint32_t> out(image.argb.size());
    for (std::size_t i = 0; i < image.argb.size(); ++i) out[i] = Straight(image.argb[i]);
    return out;
}

Color PixelAt(const Image& image, int x, int y) {
    if (!Inside(image, x, y)) return {0, 0, 0, 0};
    std::uint32_t p = image.argb[Index(image, x, y)], a = p >> 24;
    if (a == 0) return {0, 0, 0, 0};
    return {Unpremultiply(Channel(p, 16), a) / 255.0f, Unpremultiply(Channel(p, 8), a) / 255.0f,
            Unpremultiply(Channel(p, 0), a) / 255.0f, a / 255.0f};
}

void SetPixel(Image& image, int x, int y, Color color) {
    if (Inside(image, x, y)) image.argb[Index(image, x, y)] = Pack(color);
}

void BlendPixel(Image& image, int x, int y, Color color) {
    if (!Inside(image, x, y) || color.a <= 0.0f) return;
    std::uint32_t& d = image.argb[Index(image, x, y)];
    std::uint32_t s = Pack(color), keep = 255 - (s >> 24), out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min(255u, Channel(s, shift) + (Channel(d, shift) * keep + 127) / 255) << shift;
    d = out;
}

void Composite(Image& target, const Image& source, int x, int y, float opacity) {
    CairoSurface src(source);
    CairoTarget cr(target);
    SetSourceImage(cr.get(), target, source, src.get(), float(x), float(y));
    cairo_paint_with_alpha(cr.get(), Clamp01(opacity));
}

void Composite(Image& target, const Image& source, const Image& mask) {
    if (std::fabs(source.scale - target.scale) > 1e-4f ||
        std::fabs(mask.scale - target.scale) > 1e-4f) {
        Image clipped = source;
        ClipToAlpha(clipped, mask);
        Composite(target, clipped, 0, 0);
        return;
    }
    CairoSurface src(source), coverage(mask);
    CairoTarget cr(target);
    cairo_identity_matrix(cr.get());
    cairo_set_source_surface(cr.get(), src.get(), source.originX, source.originY);
    cairo_mask_surface(cr.get(), coverage.get(), mask.originX, mask.originY);
}

void ClipToAlpha(Image& image, const Image& mask, int x, int y) {
    CairoSurface src(mask);
    CairoTarget cr(image);
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_DEST_IN);
    SetSourceImage(cr.get(), image, mask, src.get(), float(x), float(y));
    cairo_paint(cr.get());
}

Image Silhouette(const Image& image, Color color) {
    Image out = MakeLayer(image);
    CairoSurface src(image);
    CairoTarget cr(out);
    cairo_identity_matrix(cr.get());
    cairo_set_source_rgba(cr.get(), color.r, color.g, color.b, color.a);
    cairo_mask_surface(cr.get(), src.get(), image.originX, image.originY);
    return out;
}

Image Blur(const Image& image, float radius) {
    SoftCopy soft(image, radius * image.scale, 1, false);
    if (!soft.pattern()) return image;
    Image out = MakeLayer(image);
    CairoTarget cr(out);
    cairo_identity_matrix(cr.get());
    cairo_translate(cr.get(), image.originX, image.originY);
    cairo_set_source(cr.get(), soft.pattern());
    cairo_paint(cr.get());
    return out;
}

void DrawShadow(Image& target, const Image& shape, int x, int y, float dx, float dy, float blur,
                Color color, Rect covered) {
    // A shadow is one colour, so only the shape's alpha needs blurring.
    const int grow = std::max(1, static_cast<int>(std::lround(target.scale / shape.scale)));
    SoftCopy soft(shape, blur * target.scale, grow, true);
    if (!soft.pattern()) return;
    CairoTarget cr(target);
    cairo_identity_matrix(cr.get());
    cairo_translate(cr.get(), std::lround((float(x) + dx) * target.scale) + shape.originX * grow,
                    std::lround((float(y) + dy) * target.scale) + shape.originY * grow);
    cairo_set_source_rgba(cr.get(), color.r, color.g, color.b, color.a);
    // The whole pixels inside `covered` are left out: the shadow goes on in up to four bands
    // round them (one composite each, over only its band).
    const int cx0 = static_cast<int>(std::ceil(covered.x * target.scale));
    const int cy0 = static_cast<int>(std::ceil(covered.y * target.scale));
    const int cx1 = static_cast<int>(std::floor((covered.x + covered.width) * target.scale));
    const int cy1 = static_cast<int>(std::floor((covered.y + covered.height) * target.scale));
    if (cx1 <= cx0 || cy1 <= cy0) {
        cairo_mask(cr.get(), soft.pattern());
        return;
    }
    // In device space (the whole picture's pixels), which the context's translation is not.
    cairo_matrix_t placed;
    cairo_get_matrix(cr.get(), &placed);
    const int big = 1 << 20;
    const int bands[4][4] = {
        {-big, -big, big, cy0}, {-big, cy1, big, big}, {-big, cy0, cx0, cy1}, {cx1, cy0, big, cy1}};
    for (const auto& b : bands) {
        cairo_save(cr.get());
        cairo_identity_matrix(cr.get());
        cairo_rectangle(cr.get(), b[0], b[1], b[2] - b[0], b[3] - b[1]);
        cairo_clip(cr.get());
        cairo_set_matrix(cr.get(), &placed);
        cairo_mask(cr.get(), soft.pattern());
        cairo_restore(cr.get());
    }
}

Image Grown(const Image& smooth, float scale) {
    const int f = std::max(1, static_cast<int>(std::lround(scale / smooth.scale)));
    Image out;
    out.scale = scale;
    out.originX = smooth.originX * f;
    out.originY = smooth.originY * f;
    out.width = smooth.width * f;
    out.height = smooth.height * f;
    out.argb.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    if (smooth.width <= 0 || smooth.height <= 0) return out;
    // Each premultiplied channel grown on its own, then packed (kept premultiplied).
    std::vector<std::uint8_t> grown[4];
    for (int c = 0; c < 4; ++c) {
        std::vector<std::uint8_t> plane =
            Shrunk(smooth, c * 8, 0, 0, smooth.width, smooth.height, 1);
        grown[c].resize(out.argb.size());
        GrowInto(plane, smooth.width, smooth.height, f, out.width, out.height, grown[c].data(),
                 std::size_t(out.width));
    }
    for (std::size_t i = 0; i < out.argb.size(); ++i) {
        std::uint32_t a = grown[3][i], p = a << 24;
        for (int c = 0; c < 3; ++c) p |= std::min(std::uint32_t(grown[c][i]), a) << (c * 8);
        out.argb[i] = p;
    }
    return out;
}

void DrawGrown(Image& target, const Image& smooth, Color color, const Image* within) {
    const int f = std::max(1, static_cast<int>(std::lround(target.scale / smooth.scale)));
    if (smooth.width <= 0 || smooth.height <= 0) return;
    const int w = smooth.width * f, h = smooth.height * f;
    std::vector<std::uint8_t> plane = Shrunk(smooth, 24, 0, 0, smooth.width, smooth.height, 1);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(mask);
    GrowInto(plane, smooth.width, smooth.height, f, w, h, cairo_image_surface_get_data(mask),
             std::size_t(cairo_image_surface_get_stride(mask)));
    cairo_surface_mark_dirty(mask);
    if (within) {
        // Kept inside the shape: the grown alpha times the shape's.
        CairoSurface shape(*within);
        cairo_t* in = cairo_create(mask);
        cairo_set_operator(in, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_surface(in, shape.get(), within->originX - smooth.originX * f,
                                 within->originY - smooth.originY * f);
        cairo_paint(in);
        cairo_destroy(in);
    }
    CairoTarget cr(target);
    cairo_identity_matrix(cr.get());
    cairo_set_source_rgba(cr.get(), color.r, color.g, color.b, color.a);
    cairo_mask_surface(cr.get(), mask, smooth.originX * f, smooth.originY * f);
    cairo_surface_destroy(mask);
}

Image ShadowLayer(const Image& target, float x, float y, float width, float height, float blur) {
    const int f = BlurShrink(std::max(1, static_cast<int>(std::lround(blur * target.scale))));
    const float reach = BlurReach(blur, target.scale);
    Image layer = MakeLayer(target, x - reach, y - reach, width + 2 * reach, height + 2 * reach);
    if (f == 1) return layer;
    // The same area in pixels f times larger, kept on the target's.
    Image small;
    small.scale = target.scale / float(f);
    small.originX = layer.originX / f;
    small.originY = layer.originY / f;
    const int right = std::min((layer.originX + layer.width + f - 1) / f,
                               (target.originX + target.width + f - 1) / f);
    const int bottom = std::min((layer.originY + layer.height + f - 1) / f,
                                (target.originY + target.height + f - 1) / f);
    small.width = std::max(0, right - small.originX);
    small.height = std::max(0, bottom - small.originY);
    small.argb.assign(std::size_t(small.width) * std::size_t(small.height), 0);
    return small;
}

float BlurReach(float radius, float scale) {
    // As SoftCopy measures it: three box passes of a whole-pixel radius, and a pixel of rounding.
    const int r = std::max(1, static_cast<int>(std::lround(radius * scale)));
    return float(3 * r + 2) / scale;
}

Image Scale(const Image& image, int width, int height) {
    Image out = MakeImage(width, height, {0, 0, 0, 0}, image.scale);
    if (out.width <= 0 || out.height <= 0 || image.width <= 0 || image.height <= 0) return out;
    CairoSurface src(image);
    CairoTarget cr(out);
    cairo_identity_matrix(cr.get());
    cairo_scale(cr.get(), double(out.width) / image.width, double(out.height) / image.height);
    cairo_set_source_surface(cr.get(), src.get(), 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr.get());
    // GOOD filters a shrink over every source pixel it covers; PAD keeps the edges from fading.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_paint(cr.get());
    return out;
}

void Tint(Image& image, Color tint) {
    // Premultiplied, a colour channel takes the alpha factor too.
    std::uint32_t a = ToByte(tint.a);
    std::uint32_t k[3] = {ToByte(tint.b * tint.a), ToByte(tint.g * tint.a),
                          ToByte(tint.r * tint.a)};
    for (std::uint32_t& p : image.argb) {
        std::uint32_t out = ((p >> 24) * a + 127) / 255 << 24;
        for (int c = 0; c < 3; ++c) out |= (Channel(p, c * 8) * k[c] + 127) / 255 << (c * 8);
        p = out;
    }
}

}  // namespace engine
