/*
 * Converts colours between sRGB and CIE Lab by way of linear light and XYZ, and builds colours
 * from lightness, chroma and hue. FromLab clamps each channel, which can shift the hue, so
 * FromLchInGamut first lowers the chroma until the unclamped linear values fit.
 */
#include "platform/gfx/colour_space.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kWhiteX = 0.95047f, kWhiteY = 1.0f, kWhiteZ = 1.08883f;

float LabF(float t) {
    constexpr float d = 6.0f / 29.0f;
    // The straight part avoids the cube root's endless slope at zero; both branches give 6/29
    // where they meet, at about 0.00886.
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0f / 29.0f;
}

float LabFInverse(float t) {
    constexpr float d = 6.0f / 29.0f;
    return t > d ? t * t * t : 3 * d * d * (t - 4.0f / 29.0f);
}

// Linear sRGB of a Lab colour, unclamped.
void LabToLinear(Lab lab, float& r, float& g, float& b) {
    float fy = (lab.L + 16) / 116;
    float x = kWhiteX * LabFInverse(fy + lab.a / 500);
    float y = kWhiteY * LabFInverse(fy);
    float z = kWhiteZ * LabFInverse(fy - lab.b / 200);
    r = 3.2404542f * x - 1.5371385f * y - 0.4985314f * z;
    g = -0.9692660f * x + 1.8760108f * y + 0.0415560f * z;
    b = 0.0556434f * x - 0.2040259f * y + 1.0572252f * z;
}

}  // namespace

float SrgbToLinear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float v) {
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

Lab ToLab(Color color) {
    float r = SrgbToLinear(color.r), g = SrgbToLinear(color.g), b = SrgbToLinear(color.b);
    float x = 0.4124564f * r + 0.3575761f * g + 0.1804375f * b;
    float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    float z = 0.0193339f * r + 0.1191920f * g + 0.9503041f * b;
    float fx = LabF(x / kWhiteX), fy = LabF(y / kWhiteY), fz = LabF(z / kWhiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Color FromLab(Lab lab, float alpha) {
    float r, g, b;
    LabToLinear(lab, r, g, b);
    return {Clamp01(LinearToSrgb(Clamp01(r))), Clamp01(LinearToSrgb(Clamp01(g))),
            Clamp01(LinearToSrgb(Clamp01(b))), alpha};
}

Color FromLchInGamut(float L, float C, float h, float alpha) {
    float hr = h * 3.14159265358979f / 180.0f;
    auto lab = [&](float chroma) { return Lab{L, chroma * std::cos(hr), chroma * std::sin(hr)}; };
    auto fits = [&](float chroma) {
        float r, g, b;
        LabToLinear(lab(chroma), r, g, b);
        // Leaves room for rounding, so colours on the gamut's edge, such as white, are not
        // refused.
        constexpr float e = 1e-4f;
        return r >= -e && g >= -e && b >= -e && r <= 1 + e && g <= 1 + e && b <= 1 + e;
    };
    if (!fits(C)) {
        // Bisection for the largest chroma that fits, keeping lightness and hue. From C = 100 it
        // tries 50, then 75 if that fits or 25 if not; lo ends as the last value that fitted, or
        // 0.
        float lo = 0, hi = C;
        for (int i = 0; i < 30; ++i) {
            float mid = (lo + hi) / 2;
            (fits(mid) ? lo : hi) = mid;
        }
        C = lo;
    }
    return FromLab(lab(C), alpha);
}

}  // namespace engine
