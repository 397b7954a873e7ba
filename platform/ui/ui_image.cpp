/*
 * Draws a sprite or a plain colour over a rectangle, whole or as a radial sweep. Draw sends simple
 * and completely filled images straight to the renderer as one rectangle; for a partial fill it
 * takes the outline from RadialFillPolygon and turns it into textured triangles.
 */
#include "platform/ui/ui_image.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/object.h"
#include "platform/gfx/image.h"
#include "platform/render/renderer.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

Uint8 ToByte(float v) {
    return Uint8(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

void UIImage::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) {
        rt->sizeDelta = {float(sprite->width), float(sprite->height)};
    }
}

std::vector<Vec2> RadialFillPolygon(const ScreenRect& rect, float amount, bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return {};
    float hw = rect.width / 2, hh = rect.height / 2;
    Vec2 c{rect.x + hw, rect.y + hh};
    // Angle 0 is straight up; it grows clockwise on screen (y down), or the other way round.
    auto boundary = [&](float angle) {
        float dx = std::sin(angle), dy = -std::cos(angle);
        if (!clockwise) dx = -dx;
        // The ray from the centre stops at whichever edge it meets first. A component near zero
        // gets a huge distance instead of a division by zero.
        float tx = std::fabs(dx) > 1e-7f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-7f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2{c.x + dx * t, c.y + dy * t};
    };
    float corner = std::atan2(hw, hh);  // from the top centre to the first corner
    // Ascending angles keep the points in sweep order. A square gives 45, 135, 225 and 315
    // degrees; a 200 by 100 box has its first corner near 63.
    const float corners[4] = {corner, kTwoPi / 2 - corner, kTwoPi / 2 + corner, kTwoPi - corner};
    float end = amount * kTwoPi;
    std::vector<Vec2> pts{c, boundary(0)};
    // A square filled to 0.25 ends at 90 degrees, passing one corner: centre, top, corner and
    // right middle. The strict comparison leaves a corner exactly at the end to the final push.
    for (float a : corners)
        if (a < end) pts.push_back(boundary(a));
    pts.push_back(boundary(end));
    return pts;
}

void UIImage::Draw(Renderer& renderer, const ScreenRect& rect, float groupAlpha) {
    Color col = DrawColor(groupAlpha);
    if (col.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    SDL_FRect dst{rect.x, rect.y, rect.width, rect.height};
    if (type == ImageType::Simple || float(fillAmount) >= 1.0f) {
        if (sprite && sprite->image)
            renderer.DrawImage(sprite->image, dst, col);
        else if (!sprite)
            renderer.FillRect(dst, col);
        return;
    }
    std::vector<Vec2> poly = RadialFillPolygon(rect, fillAmount, fillClockwise);
    if (poly.size() < 3) return;
    if (sprite && !sprite->image) return;
    SDL_Color vc{ToByte(col.r), ToByte(col.g), ToByte(col.b), ToByte(col.a)};
    std::vector<SDL_Vertex> verts;
    verts.reserve(poly.size());
    // Texture coordinates come from the position in the full rectangle, so the sweep uncovers the
    // picture without squeezing it.
    for (Vec2 p : poly)
        verts.push_back(
            {{p.x, p.y}, vc, {(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height}});
    std::vector<int> idx;
    // Triangles fan out from the centre at index 0, which also holds for sweeps past half a turn;
    // 4 points give 2 triangles.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        idx.push_back(0);
        idx.push_back(int(i));
        idx.push_back(int(i + 1));
    }
    renderer.DrawGeometry(sprite ? sprite->image : nullptr, std::move(verts), std::move(idx));
}

}  // namespace engine
