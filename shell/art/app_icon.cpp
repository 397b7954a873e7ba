#include "shell/art/app_icon.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/paint.h"
#include "platform/gfx/shapes.h"
#include "shell/art/ball_art.h"

namespace hexapop::art {
namespace {

// Painted at this size, then scaled, so that small icons keep the same drawing.
constexpr int kMaster = 512;

}  // namespace

engine::Image PaintAppIcon(int size) {
    size = std::clamp(size, 16, 1024);
    engine::Image icon = engine::MakeImage(kMaster, kMaster);
    const float m = kMaster;
    const float inset = m * 0.04f;
    engine::FillRoundedRect(
        icon, inset, inset, m - 2 * inset, m - 2 * inset, m * 0.2f,
        engine::Paint::Linear({0, inset}, {0, m - inset},
                              {{0, engine::Hex(0x2b3f8f)}, {1, engine::Hex(0x141c45)}}));
    engine::StrokeRoundedRect(icon, inset, inset, m - 2 * inset, m - 2 * inset, m * 0.2f,
                              m * 0.015f, engine::Hex(0x0b1030));

    // Three rows of an offset stack: 2 on top, 1 in the middle pocket below, as on the field.
    const float ball = m * 0.36f;
    struct Place {
        float x, y;
        int id;
    };
    const float dx = ball * 0.5f, dy = ball * 0.866f;
    const Place places[] = {
        {m / 2 - dx, m * 0.36f, 0}, {m / 2 + dx, m * 0.36f, 2}, {m / 2, m * 0.36f + dy, 1}};
    for (const Place& p : places) {
        engine::Image b = engine::Scale(PaintBall(p.id, false), int(ball), int(ball));
        engine::Composite(icon, b, int(std::lround(p.x - ball / 2)),
                          int(std::lround(p.y - ball / 2)));
    }
    if (size == kMaster) return icon;
    return engine::Scale(icon, size, size);
}

}  // namespace hexapop::art
