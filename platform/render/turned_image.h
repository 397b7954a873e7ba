#pragma once

#include "platform/gfx/image.h"

namespace engine {

// A picture turned (or mirrored) once at the size it is shown, for a renderer that would
// otherwise turn it again at every draw: the software renderer rotates a whole picture for each
// copy, even one clipped to a few pixels.
struct TurnedImage {
    Image image;
    // Where the turned picture's top-left corner lies from the upright rectangle's.
    int left = 0, top = 0;
};

// `image` stretched to a w x h rectangle, mirrored across its upright centre line when `flipX`,
// then turned `angleDegrees` clockwise (screen y down) about the rectangle's centre; resampled
// bilinearly, with the edges softened as a filtered copy softens them.
TurnedImage TurnImage(const Image& image, float w, float h, float angleDegrees, bool flipX);

}  // namespace engine
