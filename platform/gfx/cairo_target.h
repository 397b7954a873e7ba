#pragma once

#include <cairo.h>

#include "platform/gfx/image.h"
#include "platform/gfx/paint.h"

namespace engine {

// A cairo surface over an image's own pixels (no copy), for the painter's use. An empty image
// gets a 1 x 1 surface of its own, so callers never test for null.
class CairoSurface {
public:
    explicit CairoSurface(const Image& image);
    ~CairoSurface() { cairo_surface_destroy(surface_); }
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;
    cairo_surface_t* get() const { return surface_; }

private:
    cairo_surface_t* surface_;
};

// A cairo context that paints onto an image, in the image's units (a layer's origin is cairo's
// device offset, so device space is the pixels of the whole picture); what it painted is in the
// image once the context is gone.
class CairoTarget {
public:
    explicit CairoTarget(Image& image) : surface_(image) {
        if (image.originX || image.originY)
            cairo_surface_set_device_offset(surface_.get(), -image.originX, -image.originY);
        cr_ = cairo_create(surface_.get());
        if (image.scale != 1) cairo_scale(cr_, image.scale, image.scale);
    }
    ~CairoTarget() {
        cairo_destroy(cr_);
        cairo_surface_flush(surface_.get());
    }
    CairoTarget(const CairoTarget&) = delete;
    CairoTarget& operator=(const CairoTarget&) = delete;
    cairo_t* get() const { return cr_; }

private:
    CairoSurface surface_;
    cairo_t* cr_ = nullptr;
};

// Makes `paint` the context's source, in the context's present user space.
void SetSource(cairo_t* cr, const Paint& paint);

}  // namespace engine
