#pragma once

#include "platform/core/math.h"

namespace engine {

// A colour in CIE L*a*b* (D65 white): L 0 (black) to 100 (white), a green-red, b blue-yellow.
struct Lab {
    float L = 0, a = 0, b = 0;
};

// sRGB (components 0..1, alpha ignored) to L*a*b*.
Lab ToLab(Color color);
// L*a*b* to sRGB; components outside 0..1 are clamped.
Color FromLab(Lab lab, float alpha = 1.0f);
// The sRGB colour of lightness L, chroma C and hue h (degrees) in L*C*h, with the chroma lowered
// as far as needed to fit inside sRGB, so the lightness is kept exactly.
Color FromLchInGamut(float L, float C, float h, float alpha = 1.0f);

// sRGB transfer curve: encoded 0..1 to linear light and back.
float SrgbToLinear(float v);
float LinearToSrgb(float v);

}  // namespace engine
