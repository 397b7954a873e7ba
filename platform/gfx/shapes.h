#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/gfx/image.h"
#include "platform/gfx/paint.h"

namespace engine {

// A list of points in pixel coordinates: a polygon's corners or a stroke's course.
using Path = std::vector<Vec2>;

// Anti-aliased shape painting (cairo): a pixel takes the share of its square that the shape
// covers, so edges get partial alpha over about one pixel. Shapes are painted source-over with
// `paint`. Angles are in degrees, counter-clockwise on screen, 0 pointing right and 90 pointing
// up.

void FillCircle(Image& image, Vec2 centre, float radius, const Paint& paint);
// A ring whose middle line has radius `radius`.
void FillRing(Image& image, Vec2 centre, float radius, float thickness, const Paint& paint);
void FillEllipse(Image& image, Vec2 centre, float radiusX, float radiusY, const Paint& paint,
                 float rotation = 0);
// A rectangle with its top-left corner at (x, y) and corners rounded by `radius`.
void FillRoundedRect(Image& image, float x, float y, float width, float height, float radius,
                     const Paint& paint);
// The outline of that rectangle, `thickness` wide, centred on its edge.
void StrokeRoundedRect(Image& image, float x, float y, float width, float height, float radius,
                       float thickness, const Paint& paint);
// A closed polygon (even-odd rule).
void FillPolygon(Image& image, const Path& points, const Paint& paint);
// Closed outlines filled together by the non-zero rule, as a font fills a glyph's contours (a
// contour running the other way cuts a hole).
void FillPaths(Image& image, const std::vector<Path>& contours, const Paint& paint);
// A polygon with its corners rounded: the polygon together with its outline stroked `rounding`
// wide, painted once (a translucent paint does not double where the two overlap).
void FillRoundedPolygon(Image& image, const Path& points, float rounding, const Paint& paint);
// Thick lines with round caps and joins; overlapping parts of one call are painted once. A path
// of one point is a dot.
void StrokeLine(Image& image, Vec2 from, Vec2 to, float width, const Paint& paint);
void StrokePath(Image& image, const Path& path, float width, const Paint& paint,
                bool closed = false);
void StrokePaths(Image& image, const std::vector<Path>& paths, float width, const Paint& paint,
                 bool closed = false);
void StrokeArc(Image& image, Vec2 centre, float radius, float from, float to, float width,
               const Paint& paint);

// Every pixel of `image` painted with `paint`, replacing what it held: a picture's first coat,
// without reading what is under it.
void FillImage(Image& image, const Paint& paint);

// Paints `paint` over `image` with the alpha of `mask` (a layer of it, see MakeLayer) as its
// coverage: what filling the shape held in the mask would paint. A shape costly to rasterise
// (outlined lettering) is rasterised once and painted in several paints this way.
void FillThrough(Image& image, const Image& mask, const Paint& paint);

// Corner points of common shapes.
Path StarPoints(Vec2 centre, float outerRadius, float innerRadius, int points, float rotation = 90);
Path RegularPolygon(Vec2 centre, float radius, int sides, float rotation = 90);
// A heart about `size` pixels wide, centred on `centre`.
Path HeartPoints(Vec2 centre, float size);
// Points along an elliptic arc from angle `from` to `to` (either direction).
Path ArcPoints(Vec2 centre, float radiusX, float radiusY, float from, float to, int segments);
// The point at `angle` on a circle.
Vec2 PointOnCircle(Vec2 centre, float radius, float angle);

}  // namespace engine
