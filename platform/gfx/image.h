#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/gfx/pixel_memory.h"

namespace engine {

// A picture in memory, in the form cairo paints on: width x height pixels of 32 bits, 0xAARRGGBB
// with the colour premultiplied by alpha, row-major with the top row first.
//
// The painter functions take coordinates, sizes and radii in units of `scale` pixels, so the same
// drawing can be painted at any resolution: at scale 1 a unit is a pixel, pixel (x, y) covers
// the square [x, x + 1] x [y, y + 1] and its centre is at (x + 0.5, y + 0.5). Pixel access
// (PixelAt, SetPixel, BlendPixel) is always by pixel. Code that hands pixels on (textures,
// files) takes them as straight RGBA through ToRgba.
//
// A layer may cover only part of the picture it is painted for: its origin is where its top-left
// pixel lies on that picture, in pixels. Painting on it and compositing it take the origin into
// account, so a layer is drawn in the picture's own units and put back where it belongs.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> argb;
    float scale = 1;
    int originX = 0, originY = 0;
};

// An image `width` x `height` units large at `scale` pixels a unit (rounded up to whole
// pixels), filled with one colour (transparent by default).
Image MakeImage(int width, int height, Color fill = {0, 0, 0, 0}, float scale = 1);
// A transparent image of the same size, scale and origin as `like`: a layer to paint and
// composite.
Image MakeLayer(const Image& like);
// A transparent layer of `like` over only the rectangle (x, y, width, height) in its units, grown
// to whole pixels and kept inside `like`: what is painted on it outside that rectangle is lost.
// Sized to what it holds, a layer costs only the pixels it needs to clear, blur and composite.
// A layer for DrawShadow needs room for the blur around its content (three times the blur).
Image MakeLayer(const Image& like, float x, float y, float width, float height);

// An image of straight (not premultiplied) RGBA bytes, `stride` bytes from one row to the next.
Image ImageFromRgba(int width, int height, const std::uint8_t* rgba, std::size_t stride);
// The pixels as straight RGBA bytes, four a pixel, rows packed.
std::vector<std::uint8_t> ToRgba(const Image& image);
// The pixels as straight (not premultiplied) ARGB words, rows packed.
std::vector<std::uint32_t> ToStraightArgb(const Image& image);

// The colour of pixel (x, y), straight, components 0..1; transparent black outside the image.
Color PixelAt(const Image& image, int x, int y);

// Writes pixel (x, y) as it is (no blending); ignored outside the image.
void SetPixel(Image& image, int x, int y, Color color);

// Paints `color` over pixel (x, y) with source-over blending; ignored outside the image.
void BlendPixel(Image& image, int x, int y, Color color);

// Paints `source` over `target` (source-over) with its top-left corner at (x, y), its alpha
// multiplied by `opacity`. Parts outside the target are dropped. A source of another scale is
// resampled to the target's.
void Composite(Image& target, const Image& source, int x, int y, float opacity = 1.0f);

// Paints `source` over `target` only where `mask` has alpha (both layers of `target`, of its
// scale): ClipToAlpha and Composite in one pass.
void Composite(Image& target, const Image& source, const Image& mask);

// Multiplies the alpha of every pixel of `image` by the alpha of the pixel of `mask` that lies
// under it when the mask's top-left corner is at (x, y); outside the mask alpha becomes 0.
// Used to keep a layer (a highlight, a pattern) inside a shape.
void ClipToAlpha(Image& image, const Image& mask, int x = 0, int y = 0);

// The same size as `image`, every pixel `color` with alpha = image alpha x color alpha.
Image Silhouette(const Image& image, Color color);

// A soft copy of `image`: three box blurs of the given radius (close to a Gaussian of that
// radius) on the premultiplied colour, so that edges do not darken. The result has the same
// size; colour that would spread past the border is lost, so leave a margin.
Image Blur(const Image& image, float radius);

// Paints a soft shadow or glow of `shape` (its alpha, tinted with `color`, blurred by `blur`
// units) onto `target`, with the shape's top-left corner at (x + dx, y + dy). The shape may be
// painted at a whole fraction of the target's scale (ShadowLayer). `covered` (units of the
// target) is a rectangle the caller paints over opaquely next, such as the body casting the
// shadow: the shadow is not painted there, which would be lost work.
void DrawShadow(Image& target, const Image& shape, int x, int y, float dx, float dy, float blur,
                Color color, Rect covered = {});

// How far in units a blur of `radius` units (Blur, DrawShadow) spreads colour beyond what it
// softens, on a picture of `scale`: the room to leave round the content of a layer made for it.
float BlurReach(float radius, float scale);

// Paints `color` over `target` through the alpha of `smooth`, a picture of the same units at a
// whole fraction of the target's scale, grown back by bilinear filtering: a soft one-colour
// picture (a vignette) painted at a low resolution costs only one pass at the full one. With
// `within` (a layer of `target`), only inside that layer's alpha: a smooth light over sharp rays.
void DrawGrown(Image& target, const Image& smooth, Color color, const Image* within = nullptr);

// A smooth picture painted at a whole fraction of `scale`, grown to it by bilinear filtering: a
// paint costly per pixel (a wide radial gradient) painted small costs a fraction.
Image Grown(const Image& smooth, float scale);

// A layer of `target` to paint a shape in for DrawShadow with `blur`, the shape lying within
// (x, y, width, height): with room for the blur, and painted at the fraction of the resolution
// the blur is worked at (a soft shadow shows no more), so the shape costs a fraction to paint.
Image ShadowLayer(const Image& target, float x, float y, float width, float height, float blur);

// A copy of `image` resized to width x height units (pixels at scale 1), filtered so that a
// shrink averages what it drops and a growth stays smooth.
Image Scale(const Image& image, int width, int height);

// Multiplies every pixel's colour (not its alpha) by `tint`, and its alpha by `tint`.a.
void Tint(Image& image, Color tint);

}  // namespace engine
