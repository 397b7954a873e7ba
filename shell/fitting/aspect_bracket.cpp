/*
 * Reduces a screen size to a whole percentage, short side over long, and picks the first layout
 * bracket whose bound is not below it. A 1080 x 2400 screen gives 45, which is past 42 but within
 * 50, so it lands in 9:18.
 */
#include "shell/fitting/aspect_bracket.h"

#include <charconv>
#include <cmath>

namespace hexapop {
namespace {

// A float in its shortest round-trip form: 0.56, 1080, 0.5.
std::string Shortest(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so the length comes from the returned end pointer.
    return std::string(buf, res.ptr);
}

const char* BracketName(AspectBracket b) {
    switch (b) {
        case AspectBracket::Screen9x21:
            return "9:21";
        case AspectBracket::Screen9x18:
            return "9:18";
        case AspectBracket::Screen9x16:
            return "9:16";
        case AspectBracket::Screen3x4:
            break;
    }
    return "3:4";
}

}  // namespace

int AspectPercent(engine::Vec2 s) {
    double shortSide = s.x < s.y ? s.x : s.y;
    double longSide = s.x < s.y ? s.y : s.x;
    // Avoids dividing by zero for an empty screen.
    if (longSide <= 0) return 0;
    // Pixel sizes are whole numbers, so an exact quotient stays exact and truncation is true.
    return int(std::trunc(shortSide * 100.0 / longSide));
}

std::optional<AspectBracket> BracketFor(int percent) {
    // The order must stay narrowest first: starting with 3:4 would claim everything up to 75.
    for (AspectBracket b : {AspectBracket::Screen9x21, AspectBracket::Screen9x18,
                            AspectBracket::Screen9x16, AspectBracket::Screen3x4})
        if (percent <= BracketBound(b)) return b;
    return std::nullopt;
}

// Bounds are cut to whole numbers just like AspectPercent. An exact 9:21 screen is 42.86 and
// becomes 42; rounding it to 43 would move it to 9:18.
int BracketBound(AspectBracket b) {
    switch (b) {
        case AspectBracket::Screen9x21:
            return 42;
        case AspectBracket::Screen9x18:
            return 50;
        case AspectBracket::Screen9x16:
            return 56;
        case AspectBracket::Screen3x4:
            break;
    }
    return 75;
}

std::string BracketLogLine(AspectBracket b, int percent, engine::Vec2 s) {
    return std::string("Scaler[") + BracketName(b) + "=" +
           Shortest(float(BracketBound(b)) / 100.0f) + "] | Ratio[" +
           Shortest(float(percent) / 100.0f) + "] | Screensize[" + Shortest(s.x) + ", " +
           Shortest(s.y) + "]";
}

}  // namespace hexapop
