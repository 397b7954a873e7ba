#include "platform/render/display_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Drawing one more area costs about as much as this many pixels: going through the frame's
// calls for it, the calls' own set-up, and one more rectangle sent to the window. Two areas are
// joined into one when that adds fewer pixels than this.
constexpr double kAreaPixels = 4096;
// At most this many areas are drawn; more are joined, the cheapest joins first.
constexpr std::size_t kMaxAreas = 16;
// Pieces covering more of the screen than this, and one whole redraw is cheaper.
constexpr double kMostOfScreen = 0.6;
// More changed calls than this are taken as one area round them all rather than merged pair by
// pair.
constexpr std::size_t kMostPieces = 256;

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    // Eight bytes at a time (every frame hashes every call twice), the tail byte by byte.
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, b + i, 8);
            h = (h ^ word) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        }
        for (; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void AddRect(const std::optional<SDL_Rect>& r) {
        Add(r.has_value());
        if (r) Add(*r);
    }
};

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    SDL_UnionRect(&a, &b, &out);
    return out;
}

double Area(const SDL_Rect& r) {
    return Empty(r) ? 0.0 : double(r.w) * double(r.h);
}

// The pixels a call may touch, one pixel wider all round for filtering and rounding.
SDL_Rect RawBounds(const DrawCommand& c) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (c.kind == DrawCommand::Kind::Geometry) {
        if (c.vertices.empty()) return {0, 0, 0, 0};
        x0 = x1 = c.vertices[0].position.x;
        y0 = y1 = c.vertices[0].position.y;
        for (const SDL_Vertex& v : c.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
    } else if (c.angle == 0) {
        x0 = c.dst.x;
        y0 = c.dst.y;
        x1 = c.dst.x + c.dst.w;
        y1 = c.dst.y + c.dst.h;
    } else {
        // Rotated about the rectangle's centre: the box around the turned corners.
        float cx = c.dst.x + c.dst.w / 2, cy = c.dst.y + c.dst.h / 2;
        float r = c.angle * kDeg2Rad, cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
        float hw = (c.dst.w * cs + c.dst.h * sn) / 2, hh = (c.dst.w * sn + c.dst.h * cs) / 2;
        x0 = cx - hw;
        x1 = cx + hw;
        y0 = cy - hh;
        y1 = cy + hh;
    }
    int ix0 = int(std::floor(x0)) - 1, iy0 = int(std::floor(y0)) - 1;
    int ix1 = int(std::ceil(x1)) + 1, iy1 = int(std::ceil(y1)) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

std::uint64_t ContentKey(const DrawCommand& c) {
    Hasher h;
    h.Add(c.kind);
    const Image* img = c.image.get();
    h.Add(img);
    h.AddRect(c.src);
    h.Add(c.dst);
    h.Add(c.tint);
    h.Add(c.angle);
    h.Add(c.flipX);
    h.AddRect(c.clip);
    if (!c.vertices.empty()) h.Bytes(c.vertices.data(), c.vertices.size() * sizeof(SDL_Vertex));
    if (!c.indices.empty()) h.Bytes(c.indices.data(), c.indices.size() * sizeof(int));
    return h.h;
}

// Bounds of the calls that differ between two frames. Each call of `after` is paired with the
// first unpaired call of `before` with the same content; a call left unpaired was added, removed
// or changed. A pair drawn out of order with the pairs before it changed too (it may now be over
// or under what it overlaps); the rest of the pairs are in the same order in both frames, so
// outside the unpaired calls' bounds the two pictures agree.
void AddChanged(const DisplayList& before, const DisplayList& after, std::vector<SDL_Rect>& out) {
    const std::vector<DrawCommand>& was = before.commands();
    // The calls of `before` by content, each run of equal keys in drawing order, and how many of
    // each run are paired so far. Kept from frame to frame: this runs every frame drawn.
    thread_local std::vector<std::pair<std::uint64_t, std::size_t>> byKey;
    thread_local std::vector<std::size_t> taken;
    thread_local std::vector<char> paired;
    byKey.clear();
    for (std::size_t i = 0; i < was.size(); ++i) byKey.emplace_back(was[i].key, i);
    std::sort(byKey.begin(), byKey.end());
    taken.assign(byKey.size(), 0);
    paired.assign(was.size(), 0);
    std::size_t latest = 0;
    bool anyPaired = false;
    auto add = [&out](const SDL_Rect& r) {
        if (!Empty(r)) out.push_back(r);
    };
    for (const DrawCommand& c : after.commands()) {
        auto run = std::lower_bound(byKey.begin(), byKey.end(),
                                    std::pair<std::uint64_t, std::size_t>{c.key, 0});
        std::size_t start = std::size_t(run - byKey.begin());
        std::size_t at = run == byKey.end() ? byKey.size() : start + taken[start];
        if (at >= byKey.size() || byKey[at].first != c.key) {
            add(c.bounds);
            continue;
        }
        ++taken[start];
        std::size_t i = byKey[at].second;
        paired[i] = 1;
        if (anyPaired && i < latest) {
            add(c.bounds);
            continue;
        }
        latest = i;
        anyPaired = true;
    }
    for (std::size_t i = 0; i < was.size(); ++i)
        if (!paired[i]) add(was[i].bounds);
}

// What joining two areas into their bounding box adds to drawing them apart, in pixels: the
// pixels between them, less those of their overlap that would be drawn twice.
double JoinCost(const SDL_Rect& a, const SDL_Rect& b) {
    return Area(Union(a, b)) - Area(a) - Area(b);
}

// Joins areas while joining is no dearer than drawing them apart; then, while there are more than
// kMaxAreas, the pair whose joining adds the fewest pixels. A merge can make another pair
// worth joining, so the first step goes over them again until none is.
void Merge(std::vector<SDL_Rect>& rects) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size();) {
                if (JoinCost(rects[i], rects[j]) > kAreaPixels) {
                    ++j;
                    continue;
                }
                rects[i] = Union(rects[i], rects[j]);
                rects.erase(rects.begin() + std::ptrdiff_t(j));
                merged = true;
                j = i + 1;  // the larger area may now take one passed over
            }
    }
    while (rects.size() > kMaxAreas) {
        std::size_t bi = 0, bj = 1;
        double best = JoinCost(rects[0], rects[1]);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (double cost = JoinCost(rects[i], rects[j]); cost < best) {
                    best = cost;
                    bi = i;
                    bj = j;
                }
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + std::ptrdiff_t(bj));
    }
}

}  // namespace

void DisplayList::Clear(Color background, int width, int height) {
    commands_.clear();
    background_ = background;
    width_ = width;
    height_ = height;
    Hasher h;
    h.Add(background);
    h.Add(width);
    h.Add(height);
    exactKey_ = h.h;
}

std::uint64_t DisplayList::KeyOf(const DrawCommand& c) {
    return ContentKey(c);
}

void DisplayList::Add(DrawCommand c) {
    SDL_Rect screen{0, 0, width_, height_};
    c.bounds = Intersect(RawBounds(c), screen);
    if (c.clip) c.bounds = Intersect(c.bounds, *c.clip);
    c.key = ContentKey(c);
    if (!c.exact) c.exact = c.key;
    Hasher h;
    h.Add(exactKey_);
    h.Add(c.exact);
    exactKey_ = h.h;
    commands_.push_back(std::move(c));
}

bool DisplayList::SameAs(const DisplayList& o) const {
    if (width_ != o.width_ || height_ != o.height_ || commands_.size() != o.commands_.size())
        return false;
    if (std::memcmp(&background_, &o.background_, sizeof background_) != 0) return false;
    for (std::size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].key != o.commands_[i].key) return false;
    return true;
}

std::vector<SDL_Rect> ChangedAreas(const DisplayList& before, const DisplayList& after) {
    SDL_Rect screen{0, 0, after.width(), after.height()};
    Color a = before.background(), b = after.background();
    if (before.width() != after.width() || before.height() != after.height() ||
        std::memcmp(&a, &b, sizeof(Color)) != 0)
        return {screen};
    std::vector<SDL_Rect> rects;
    AddChanged(before, after, rects);
    if (rects.size() > kMostPieces) {
        SDL_Rect all = rects[0];
        for (const SDL_Rect& r : rects) all = Union(all, r);
        rects = {all};
    }
    Merge(rects);
    double total = 0;
    for (const SDL_Rect& r : rects) total += Area(r);
    if (total > kMostOfScreen * Area(screen)) return {screen};
    return rects;
}

}  // namespace engine
