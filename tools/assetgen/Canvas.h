// A cairo drawing surface that hands its result over as an Image.
#pragma once

#include <cairo.h>

#include <memory>

#include "assetgen/Image.h"

namespace rubello::assetgen {

class Canvas {
public:
    // A transparent canvas of the given size.
    Canvas(int width, int height);
    // A canvas that starts with a copy of `image`.
    explicit Canvas(const Image& image);

    int Width() const { return width; }
    int Height() const { return height; }
    cairo_t* Cr() const { return cr.get(); }
    cairo_surface_t* Surface() const { return surface.get(); }

    Image Snapshot() const;
    // Blurs the canvas (colour and alpha) with three box passes of the given radius.
    void Blur(int radius);

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };
    int width, height;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface;
    std::unique_ptr<cairo_t, ContextDeleter> cr;
};

}  // namespace rubello::assetgen
