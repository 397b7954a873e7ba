#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/gfx/image.h"
#include "platform/gfx/paint.h"
#include "platform/gfx/shapes.h"

namespace hexapop::art {

// Shared brushes of the game's look: candy-like glossy bodies, white icons with a soft shadow,
// outlined title lettering, and a small repeatable random source for scattered decoration.

// Paints an icon in white centred on `centre`, about `size` pixels across. `base` is the colour
// of what lies under it, for cut-outs (a door, a gear's hole).
using Icon =
    std::function<void(engine::Image&, engine::Vec2 centre, float size, engine::Color base)>;

// A glossy rounded body with a darker lip below it, a soft drop shadow, an outline and a shine.
// (x, y, width, height) is the whole body including the lip; pressed bodies sit lower, on a thin
// lip, and a little darker.
void PaintCandyBody(engine::Image& image, float x, float y, float width, float height, float radius,
                    engine::Color base, bool pressed = false);

// The icon in white (or `color`), with a soft shadow in a dark shade of `base` below it.
void PaintIcon(engine::Image& image, const Icon& icon, engine::Vec2 centre, float size,
               engine::Color base, engine::Color color = {1, 1, 1, 1});

// Lettering in the game's bold font: a soft drop shadow, an outline, a fill and a shine on top.
struct TextStyle {
    float capHeight = 60;
    float spacing = 0.04f;  // extra gap between letters as a fraction of the cap height
    float outline = 0.12f;  // outline width outside the letters, as a fraction of the cap height
    engine::Color top{1, 1, 1, 1}, bottom{1, 1, 1, 1};
    engine::Color outlineColor{0.1f, 0.1f, 0.25f, 1};
    float shadow = 0.08f;  // drop of the shadow, as a fraction of the cap height
};
void PaintText(engine::Image& image, std::string_view text, engine::Vec2 centre,
               const TextStyle& style);
// The largest cap height up to `style.capHeight` at which the text, outline included, fits into
// `maxWidth` pixels.
float FitCapHeight(std::string_view text, float maxWidth, const TextStyle& style);

// While a SharedPieces lives on a thread, Shared paints each piece once and hands out copies:
// sprites of one set share pieces (the same button body in the same colour under other icons).
class SharedPieces {
public:
    SharedPieces();
    ~SharedPieces();
    SharedPieces(const SharedPieces&) = delete;
    SharedPieces& operator=(const SharedPieces&) = delete;
};
// The picture `paint` makes; the same `key` must mean the same picture. Painted every time when
// no SharedPieces lives. Shared, not copied: copy it to paint on it.
std::shared_ptr<const engine::Image> Shared(const std::string& key,
                                            const std::function<engine::Image()>& paint);
// A key of numbers that tells them apart exactly.
std::string Key(std::initializer_list<float> values);

// A deterministic pseudo-random sequence for scattering decoration.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // Uniform in [lo, hi).
    float Next(float lo = 0, float hi = 1);

private:
    std::uint32_t state_;
};

// A path given around the origin, scaled by `scale` and moved to `centre`.
engine::Path Place(const engine::Path& unit, engine::Vec2 centre, float scale);

// Makes opaque every enclosed pocket of `image` that is more transparent than half and smaller
// than `maxArea` square units (the specks thick strokes leave inside small letter counters), in the
// colour of `fill`.
void FillSmallHoles(engine::Image& image, int maxArea, engine::Color fill);

// Rows of outlined hexagons (`radius` to their corners, turned by `rotation` degrees), the first
// centred at `first`, every `step` across while x < `end.x`, a row every `rowStep` down while
// y < `end.y`, every other row shifted by half a step. Each row is stamped from one painted strip
// (a hexagon outline costs far more to stroke than a strip to copy); `first`, `rowStep` and
// `radius` in whole units keep the rows exact.
// With `within` (a layer of `image`), the rows show only where it has alpha.
void StrokeHexRows(engine::Image& image, engine::Vec2 first, engine::Vec2 end, float step,
                   float rowStep, float radius, float rotation, float width, engine::Color color,
                   const engine::Image* within = nullptr);

// A soft radial glow of `color` around `centre`, fading to nothing at `radius`.
void PaintGlow(engine::Image& image, engine::Vec2 centre, float radius, engine::Color color);

}  // namespace hexapop::art
