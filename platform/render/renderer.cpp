/*
 * Records the drawing calls of a frame into a list, compares it with the frame on screen and
 * repaints only the areas that differ. Draw calls pass through Submit into recording_; DrawFrame
 * swaps that list into shown_, and Replay hands the calls touching each changed area to Execute.
 * On a software renderer, resized and turned pictures are made once per size or angle and kept,
 * and see-through ones may be blitted straight onto the target surface. The picture caches are
 * keyed by an image's address and hold a weak pointer beside it, so an address reused by a new
 * image is noticed. Record must come before the swap, and the swap before PrepareResized and
 * Replay, as both read shown_.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/physics/physics_world.h"
#include "platform/render/resample_batch.h"
#include "platform/render/sprite.h"
#include "platform/render/turned_image.h"

namespace engine {
namespace {

// At most this many threads resample the pictures a frame needs (see ResampleBatch).
constexpr int kResampleThreads = 4;

// Larger than this on screen and SDL's software renderer overflows; no real sprite comes close.
constexpr float kMaxSpritePixels = 16384.0f;

// Rounds to the nearest byte: 0.5 gives 127.5 and so 128, and 0.999 gives 254.7 and so 255.
// RunsCall relies on this to count a tint within rounding of white as white.
Uint8 ToByte(float v) {
    return Uint8(std::lround(Clamp01(v) * 255.0f));
}

// Textures are ARGB8888, straight alpha: the window's surface is XRGB8888, and SDL blends from
// the same channel order on a faster path than from RGBA bytes.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// Opaque pictures are XRGB8888, the window's own format, which a software renderer copies row by
// row with no per-pixel conversion (about three times faster for a background). The pixels are
// laid out as in kTextureFormat, the top byte unused.
constexpr Uint32 kOpaqueFormat = SDL_PIXELFORMAT_RGB888;

// Makes a texture of the picture at its own size, or returns null when SDL cannot. The caller owns
// the result and must destroy it.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const Image& image, bool opaque) {
    SDL_Texture* tex = SDL_CreateTexture(renderer, opaque ? kOpaqueFormat : kTextureFormat,
                                         SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!tex) return nullptr;
    // Textures blend straight alpha; the painter's pixels are premultiplied.
    std::vector<std::uint32_t> pixels = ToStraightArgb(image);
    // The pitch is in bytes: rows are packed at 4 bytes a pixel, so a picture 100 wide has rows
    // 400 bytes apart.
    SDL_UpdateTexture(tex, nullptr, pixels.data(), image.width * 4);
    // Turned pictures are drawn without a call to SetBlend, so this is the mode they are drawn
    // with.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace

// SDL destroys a renderer's textures along with it, so the cache has to go while the renderer
// still exists.
TextureCache::~TextureCache() {
    Clear();
}

// An entry may have no texture: EntryFor adds one as soon as Opaque is asked, before anything is
// drawn.
void TextureCache::Clear() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

// Drops the entries of images that nobody holds any more. An image still held elsewhere keeps its
// texture, even if no frame shows it.
void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the loop steps forward only when it keeps one.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Finds or makes the entry of a picture, which must not be null. An expired entry under the same
// address belonged to an image since freed, so its texture is destroyed rather than shown for the
// new one. A new entry has no texture until Get makes it.
TextureCache::Entry& TextureCache::EntryFor(const std::shared_ptr<const Image>& image) {
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        if (!it->second.image.expired()) return it->second;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    Entry& e = entries_[image.get()];
    e.image = image;
    // The top byte is alpha, and a single pixel below 0xFF makes the picture count as see-through.
    // This reads the whole picture, so it is done once per entry; pixels changed afterwards would
    // not be noticed.
    e.opaque = std::all_of(image->argb.begin(), image->argb.end(),
                           [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    return e;
}

// A null or empty picture is not opaque. The size is tested first because all_of is true for a
// picture with no pixels.
bool TextureCache::Opaque(const std::shared_ptr<const Image>& image) {
    return image && image->width > 0 && image->height > 0 && EntryFor(image).opaque;
}

// Only looks: unlike Get and Opaque it adds no entry, and a texture whose image is gone does not
// count.
bool TextureCache::Holds(const Image* image) const {
    auto it = entries_.find(image);
    return it != entries_.end() && it->second.texture && !it->second.image.expired();
}

// The cache keeps ownership of the texture returned. When making it fails the entry stays without
// one, so the next call tries again.
SDL_Texture* TextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    Entry& e = EntryFor(image);
    if (e.texture) return e.texture;
    e.texture = MakeTexture(renderer_, *image, e.opaque);
    if (e.texture) SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e.texture;
}

// If SDL cannot describe the renderer, it is treated as not being a software one. The target
// surface is kept only for a software renderer, so RunsCall can test target_ alone.
Renderer::Renderer(SDL_Renderer* r, SDL_Surface* target) : renderer_(r), textures_(r) {
    SDL_RendererInfo info{};
    resizeOnce_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (resizeOnce_) target_ = target;
}

// textures_ frees its own textures in its destructor; the maps here hold bare SDL pointers and
// must be emptied by hand.
Renderer::~Renderer() {
    for (auto& [key, e] : runs_) SDL_FreeSurface(e.runs);
    for (auto& [key, e] : ahead_) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : resized_) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : turned_) SDL_DestroyTexture(e.texture);
}

// Orders the keys of the map, and also the sorted list that DropUnusedResized searches. Sizes and
// angles are compared exactly, so a turn of 10 degrees and one of 10.5 are two pictures.
bool Renderer::TurnedKey::operator<(const TurnedKey& o) const {
    return std::tie(image, w, h, angle, flipX) < std::tie(o.image, o.w, o.h, o.angle, o.flipX);
}

// Returns the picture already turned and scaled, from the cache or newly made. The key leaves out
// position and tint, so a turned sprite that moves or fades reuses its copy. offset is where the
// copy's corner lies relative to the call's; it is set only when a texture is returned.
SDL_Texture* Renderer::Turned(const DrawCommand& c, SDL_Point& offset) {
    TurnedKey key{c.image.get(), c.dst.w, c.dst.h, c.angle, c.flipX};
    if (auto it = turned_.find(key); it != turned_.end()) {
        if (!it->second.image.expired()) {
            offset = it->second.offset;
            // DropUnusedResized judges by this how lately a turned picture was used.
            it->second.lastDrawn = framesDrawn_;
            return it->second.texture;
        }
        SDL_DestroyTexture(it->second.texture);
        turned_.erase(it);
    }
    TurnedImage turned = TurnImage(*c.image, c.dst.w, c.dst.h, c.angle, c.flipX);
    const Image& img = turned.image;
    if (img.width <= 0 || img.height <= 0) return nullptr;
    // Made with alpha even for an opaque image, since the box round a tilted picture has corners
    // the picture does not cover.
    SDL_Texture* tex = MakeTexture(renderer_, img, false);
    if (!tex) return nullptr;
    offset = {turned.left, turned.top};
    turned_[key] = {c.image, tex, offset, framesDrawn_};
    ++turnsMade_;
    return tex;
}

bool Renderer::ResizedKey::operator<(const ResizedKey& o) const {
    return std::tie(image, src.x, src.y, src.w, src.h, w, h) <
           std::tie(o.image, o.src.x, o.src.y, o.src.w, o.src.h, o.w, o.h);
}

// Tells whether a call needs a resampled copy, and gives the copy's source and whole-pixel size. A
// 200x100 image shown at 100x50 does; shown at 200x100 it does not, and Execute draws it unscaled.
// The outputs may be written even when the answer is false, so they count only when it is true.
bool Renderer::ResizedCall(const DrawCommand& c, SDL_Rect& src, int& w, int& h) const {
    if (!resizeOnce_ || c.kind != DrawCommand::Kind::Image || !c.image || c.angle != 0 || c.flipX)
        return false;
    if (c.image->width == 1 && c.image->height == 1) return false;  // drawn as a fill
    src = c.src.value_or(SDL_Rect{0, 0, c.image->width, c.image->height});
    w = int(c.dst.w);
    h = int(c.dst.h);
    return w > 0 && h > 0 && src.w > 0 && src.h > 0 && (w != src.w || h != src.h);
}

// Looks among the pictures made ahead first, then among those made for drawing, and drops an entry
// whose image is gone. DropUnusedResized leaves ahead_ alone, so a picture made ahead outlasts
// frames that do not show it.
SDL_Texture* Renderer::CachedResized(const ResizedKey& key) {
    if (auto ahead = ahead_.find(key); ahead != ahead_.end()) {
        if (!ahead->second.image.expired()) {
            // Counts look-ups, not pictures: PrepareResized and Execute may each add one for the
            // same picture in one frame.
            ++aheadUsed_;
            return ahead->second.texture;
        }
        SDL_DestroyTexture(ahead->second.texture);
        ahead_.erase(ahead);
    }
    auto it = resized_.find(key);
    if (it == resized_.end()) return nullptr;
    if (!it->second.image.expired()) return it->second.texture;
    SDL_DestroyTexture(it->second.texture);
    resized_.erase(it);
    return nullptr;
}

// Returns a locked texture with a surface laid over its pixels, so that resampling writes into the
// texture with no copy between. On success the caller must hand both to KeepResized, which frees
// the surface and unlocks the texture. On failure both are null and nothing is left to free.
SDL_Texture* Renderer::LockedTexture(int w, int h, bool opaque, SDL_Surface*& texels) {
    texels = nullptr;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, opaque ? kOpaqueFormat : kTextureFormat,
                                         SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (tex && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
        // The surface borrows the locked memory and takes its pitch from SDL, as rows may be
        // longer than w * 4 bytes.
        texels = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, kTextureFormat);
        if (texels) return tex;
        SDL_UnlockTexture(tex);
    }
    if (tex) SDL_DestroyTexture(tex);
    return nullptr;
}

// Ends what LockedTexture began, whether or not the resampling worked. On failure the texture is
// destroyed and null returned. The map slot is overwritten without freeing what it held, so
// callers look the key up first.
SDL_Texture* Renderer::KeepResized(std::map<ResizedKey, ResizedEntry>& into, const ResizedKey& key,
                                   std::shared_ptr<const Image> image, SDL_Texture* tex,
                                   SDL_Surface* texels, bool made) {
    // The surface points into the locked pixels, so it goes before the unlock that ends their
    // life.
    SDL_FreeSurface(texels);
    SDL_UnlockTexture(tex);
    if (!made) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    into[key] = {std::move(image), tex};
    return tex;
}

// The resampled copy, made here and now if PrepareResized has not made it already. Null when the
// texture or the resampling fails; Execute then lets SDL scale the picture.
SDL_Texture* Renderer::Resized(const std::shared_ptr<const Image>& image, SDL_Rect src, int w,
                               int h) {
    ResizedKey key{image.get(), src, w, h};
    if (SDL_Texture* kept = CachedResized(key)) return kept;
    // Resampled straight into the texture's own pixels.
    SDL_Surface* texels = nullptr;
    SDL_Texture* tex = LockedTexture(w, h, textures_.Opaque(image), texels);
    if (!tex) return nullptr;
    return KeepResized(resized_, key, image, tex, texels,
                       ResampleBatch::Resample(*image, src, texels));
}

// Whether a call can be blitted from a run-length encoded surface instead of a texture. The blit
// bypasses the renderer and its colour and alpha modulation, so the tint must come to plain white.
// Opaque pictures are left out, as a plain copy serves them. Sizes are not looked at here: the
// callers do that.
bool Renderer::RunsCall(const DrawCommand& c) {
    return target_ && c.kind == DrawCommand::Kind::Image && c.image && c.angle == 0 && !c.flipX &&
           ToByte(c.tint.r) == 255 && ToByte(c.tint.g) == 255 && ToByte(c.tint.b) == 255 &&
           ToByte(c.tint.a) == 255 && !(c.image->width == 1 && c.image->height == 1) &&
           !textures_.Opaque(c.image);
}

// Fills a new surface with part of a picture, resampled if the sizes differ, and returns whether
// it worked.
bool Renderer::FillRuns(const Image& image, SDL_Rect src, SDL_Surface* to) {
    if (to->w != src.w || to->h != src.h) return ResampleBatch::Resample(image, src, to);
    // At its own size: the pixels a texture of the picture gets.
    std::vector<std::uint32_t> pixels = ToStraightArgb(image);
    // Copied row by row, since source rows are image.width pixels apart and the surface has its
    // own pitch. With src at (8, 2) in a picture 64 wide, the first row starts at pixel 2 * 64 + 8
    // = 136.
    for (int y = 0; y < src.h; ++y)
        std::memcpy(
            static_cast<std::uint8_t*>(to->pixels) + std::ptrdiff_t(y) * to->pitch,
            pixels.data() + std::size_t(src.y + y) * std::size_t(image.width) + std::size_t(src.x),
            std::size_t(src.w) * 4);
    return true;
}

// Takes ownership of the surface. As in KeepResized, an entry already under the key would be
// overwritten unfreed, so callers look first.
void Renderer::KeepRuns(const ResizedKey& key, std::shared_ptr<const Image> image,
                        SDL_Surface* runs) {
    // Encoded at its first blit, for the target's format; its pixels are then let go.
    SDL_SetSurfaceBlendMode(runs, SDL_BLENDMODE_BLEND);
    // Run-length encoding lets a blit skip stretches of fully transparent pixels instead of
    // testing each one.
    SDL_SetSurfaceRLE(runs, 1);
    runs_[key] = {std::move(image), runs};
}

SDL_Surface* Renderer::CachedRuns(const ResizedKey& key) {
    auto it = runs_.find(key);
    if (it == runs_.end()) return nullptr;
    if (!it->second.image.expired()) return it->second.runs;
    SDL_FreeSurface(it->second.runs);
    runs_.erase(it);
    return nullptr;
}

// Serves both resampled pictures and those at their own size, where w and h equal those of src.
// runs_ owns the surface returned. On null, Execute falls back to a texture.
SDL_Surface* Renderer::Runs(const std::shared_ptr<const Image>& image, SDL_Rect src, int w, int h) {
    ResizedKey key{image.get(), src, w, h};
    if (SDL_Surface* kept = CachedRuns(key)) return kept;
    SDL_Surface* runs = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kTextureFormat);
    if (!runs) return nullptr;
    if (!FillRuns(*image, src, runs)) {
        SDL_FreeSurface(runs);
        return nullptr;
    }
    KeepRuns(key, image, runs);
    return runs;
}

// Draws straight onto the surface the software renderer draws to, so the renderer's queue and clip
// have to be handled by hand.
void Renderer::BlitRuns(SDL_Surface* runs, int x, int y) {
    // What the renderer has queued is drawn first, so that the order of drawing holds.
    SDL_RenderFlush(renderer_);
    // The renderer's clip does not bind a direct blit, so it is copied to the surface; without
    // this a repaint of one area would spill over its edges.
    SDL_Rect clip{};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetClipRect(target_, SDL_RenderIsClipEnabled(renderer_) ? &clip : nullptr);
    SDL_Rect to{x, y, runs->w, runs->h};
    // SDL writes the clipped rectangle back into the destination, which is why it gets a local
    // one.
    SDL_BlitSurface(runs, nullptr, target_, &to);
    SDL_SetClipRect(target_, nullptr);
}

namespace {

// A picture to resample ahead, for a screen of the size it was asked on.
struct AheadRequest {
    // Weak, so that a request does not keep its picture in memory; one freed in the meantime is
    // skipped.
    std::weak_ptr<const Image> image;
    int w, h, screenW, screenH;
};

// One list shared by all renderers. It is only ever added to, which lets each renderer remember
// how far it has read as a plain index, aheadSeen_.
std::vector<AheadRequest>& AheadRequests() {
    static std::vector<AheadRequest> requests;
    return requests;
}

}  // namespace

// Only notes the wish; the work is done by PrepareAhead. The screen size is stored because a size
// worked out for one screen is of no use on another.
void Renderer::ResampleAhead(std::shared_ptr<const Image> image, int w, int h) {
    if (!image || w <= 0 || h <= 0) return;
    AheadRequests().push_back({image, w, h, Screen::width(), Screen::height()});
}

// Makes at most one picture a call and returns true if it did, so the caller can spread the work
// out by calling again. False means no request is left that can be met.
bool Renderer::PrepareAhead() {
    if (!resizeOnce_) return false;
    const std::vector<AheadRequest>& requests = AheadRequests();
    while (aheadSeen_ < requests.size()) {
        // The index moves on before the request is tried, so one that fails or no longer applies
        // is not tried again.
        const AheadRequest r = requests[aheadSeen_++];
        std::shared_ptr<const Image> image = r.image.lock();
        if (!image || r.screenW != Screen::width() || r.screenH != Screen::height()) continue;
        SDL_Rect src{0, 0, image->width, image->height};
        ResizedKey key{image.get(), src, r.w, r.h};
        // A picture asked for at its own size needs no copy, matching ResizedCall, which would
        // never look for one.
        if (CachedResized(key) || (r.w == src.w && r.h == src.h)) continue;
        SDL_Surface* texels = nullptr;
        SDL_Texture* tex = LockedTexture(r.w, r.h, textures_.Opaque(image), texels);
        if (!tex) continue;
        if (KeepResized(ahead_, key, image, tex, texels,
                        ResampleBatch::Resample(*image, src, texels)))
            return true;
    }
    return false;
}

// Makes the resampled pictures the coming Replay needs together on several threads, instead of one
// by one as Execute meets them. A picture that fails here is simply not kept, and Execute tries it
// again.
void Renderer::PrepareResized(const std::vector<SDL_Rect>& areas) {
    struct Pending {
        ResizedKey key;
        std::shared_ptr<const Image> image;
        bool runs = false;  // made for Runs rather than as a texture
        SDL_Texture* tex = nullptr;
        SDL_Surface* texels = nullptr;
    };
    std::vector<Pending> pending;
    // The flag is part of the entry because one picture at one size may be needed both ways: as
    // runs where untinted and as a texture where tinted.
    std::set<std::pair<ResizedKey, bool>> seen;
    for (const DrawCommand& c : shown_.commands()) {
        SDL_Rect src{};
        int w = 0, h = 0;
        if (!ResizedCall(c, src, w, h)) continue;
        // Replay draws only calls that touch a changed area, so the pictures of the others can
        // wait.
        if (std::none_of(areas.begin(), areas.end(),
                         [&](const SDL_Rect& a) { return SDL_HasIntersection(&c.bounds, &a); }))
            continue;
        ResizedKey key{c.image.get(), src, w, h};
        bool runs = RunsCall(c);
        // Most calls' pictures are made: looked up before anything is kept for the call.
        bool made = runs ? CachedRuns(key) != nullptr : CachedResized(key) != nullptr;
        // insert reports true only the first time, so ten equal icons in a frame are resampled
        // once.
        if (!made && seen.insert({key, runs}).second) pending.push_back({key, c.image, runs});
    }
    if (pending.empty()) return;
    // The largest first, so that the workers start on them while the rest's textures are made.
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        // Multiplied in 64 bits: 50000 by 50000 is 2.5 billion, more than a 32-bit int holds.
        return std::int64_t(a.key.w) * a.key.h > std::int64_t(b.key.w) * b.key.h;
    });
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that one
    // thread.
    ResampleBatch batch(std::clamp(int(std::thread::hardware_concurrency()), 1, kResampleThreads));
    // These point into pending, which must not grow or be sorted again from here on.
    std::vector<Pending*> added;
    for (Pending& p : pending) {
        // Textures are created and locked here, on the calling thread, since SDL's renderer is not
        // for use from several; the batch is given only plain surfaces to write to.
        if (p.runs)
            p.texels = SDL_CreateRGBSurfaceWithFormat(0, p.key.w, p.key.h, 32, kTextureFormat);
        else
            p.tex = LockedTexture(p.key.w, p.key.h, textures_.Opaque(p.image), p.texels);
        if (!p.texels) continue;
        batch.Add(p.image, p.key.src, p.texels);
        added.push_back(&p);
    }
    // Nothing may be unlocked or freed before this returns, as the workers write into those
    // pixels. Results are matched to added by index, so only pictures handed to the batch may be
    // in that list.
    std::vector<bool> made = batch.Finish();
    for (std::size_t i = 0; i < added.size(); ++i) {
        Pending& p = *added[i];
        if (!p.runs)
            KeepResized(resized_, p.key, std::move(p.image), p.tex, p.texels, made[i]);
        else if (made[i])
            KeepRuns(p.key, std::move(p.image), p.texels);
        else
            SDL_FreeSurface(p.texels);
    }
}

// Frees kept pictures that the shown frame no longer needs. Turned ones are matched by their full
// key and given some grace; resampled and run-length encoded ones are matched by image alone, so
// an image on screen at one size keeps its copies at other sizes too.
void Renderer::DropUnusedResized() {
    // What the shown frame uses, sorted to look up; kept from frame to frame, as this runs at
    // every frame drawn.
    thread_local std::vector<const Image*> shown;
    thread_local std::vector<TurnedKey> turned;
    shown.clear();
    turned.clear();
    for (const DrawCommand& c : shown_.commands()) {
        if (c.image) shown.push_back(c.image.get());
        // Built from the same fields as the key in Turned, or pictures in use would not be found
        // and would count as idle.
        if (c.image && (c.angle != 0 || c.flipX))
            turned.push_back({c.image.get(), c.dst.w, c.dst.h, c.angle, c.flipX});
    }
    std::sort(shown.begin(), shown.end(), std::less<const Image*>());
    std::sort(turned.begin(), turned.end());
    // Turned pictures the shown frame does not use: the latest few drawn lately are kept.
    thread_local std::vector<std::pair<std::uint64_t, TurnedKey>> idle;
    idle.clear();
    for (auto it = turned_.begin(); it != turned_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = turned_.erase(it);
            continue;
        }
        if (!std::binary_search(turned.begin(), turned.end(), it->first))
            idle.emplace_back(it->second.lastDrawn, it->first);
        ++it;
    }
    // Newest first, so that the index in the next loop is a picture's rank by last use.
    std::sort(idle.begin(), idle.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < idle.size(); ++i) {
        // Kept only if it is both among the newest kTurnedKept and drawn lately. Were
        // kTurnedKeptFrames 60, a picture last drawn at frame 100 would stay until framesDrawn_
        // passes 160.
        if (i < kTurnedKept && idle[i].first + kTurnedKeptFrames >= framesDrawn_) continue;
        // The key is certain to be found: it was taken from this map above, and each key is listed
        // once.
        auto it = turned_.find(idle[i].second);
        SDL_DestroyTexture(it->second.texture);
        turned_.erase(it);
    }
    // Resampled and run-length encoded pictures of images the shown frame does not use.
    auto dropUnshown = [&](auto& kept, auto free) {
        for (auto it = kept.begin(); it != kept.end();) {
            if (std::binary_search(shown.begin(), shown.end(), it->first.image,
                                   std::less<const Image*>()) &&
                !it->second.image.expired()) {
                ++it;
                continue;
            }
            free(it->second);
            it = kept.erase(it);
        }
    };
    dropUnshown(resized_, [](ResizedEntry& e) { SDL_DestroyTexture(e.texture); });
    dropUnshown(runs_, [](RunsEntry& e) { SDL_FreeSurface(e.runs); });
}

// Draws a whole picture, turned by angle degrees about the centre of dst. The clip is stored with
// the call, so a later SetClip does not affect it. A null picture draws nothing.
void Renderer::DrawImage(const std::shared_ptr<const Image>& image, SDL_FRect dst, Color tint,
                         float angle, bool flipX) {
    if (!image) return;
    DrawCommand c;
    c.image = image;
    c.dst = dst;
    c.tint = tint;
    c.angle = angle;
    c.flipX = flipX;
    c.clip = clip_;
    Submit(std::move(c));
}

void Renderer::DrawImagePart(const std::shared_ptr<const Image>& image, SDL_Rect src, SDL_FRect dst,
                             Color tint) {
    if (!image) return;
    DrawCommand c;
    c.image = image;
    c.src = src;
    c.dst = dst;
    c.tint = tint;
    c.clip = clip_;
    Submit(std::move(c));
}

void Renderer::FillRect(SDL_FRect dst, Color color) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.dst = dst;
    c.tint = color;
    c.clip = clip_;
    Submit(std::move(c));
}

// The picture may be null: the triangles are then filled with their vertex colours alone.
void Renderer::DrawGeometry(const std::shared_ptr<const Image>& image,
                            std::vector<SDL_Vertex> vertices, std::vector<int> indices) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Geometry;
    c.image = image;
    c.vertices = std::move(vertices);
    c.indices = std::move(indices);
    c.clip = clip_;
    Submit(std::move(c));
}

// On a software renderer, a call at (10.7, 20.2) and 33.9 wide becomes (10, 20) and 33 wide. Calls
// that differ only by fractions then get equal keys and need no repaint. Geometry keeps its exact
// vertices.
void Renderer::SnapToPixels(DrawCommand& c) const {
    if (!resizeOnce_ || c.kind == DrawCommand::Kind::Geometry) return;
    // As the software renderer does: the fraction dropped. A turned copy turns about the centre
    // of its exact size, so that stays.
    c.dst.x = std::trunc(c.dst.x);
    c.dst.y = std::trunc(c.dst.y);
    if (c.angle != 0) return;
    c.dst.w = std::trunc(c.dst.w);
    c.dst.h = std::trunc(c.dst.h);
}

// The one gate for drawing calls: fits the call to whole pixels, then records it during a frame or
// draws it at once.
void Renderer::Submit(DrawCommand c) {
    if (resizeOnce_) {
        // The key of the call as asked is worked out apart only when fitting it to whole pixels
        // moved it; otherwise it is the key Add gives it.
        SDL_FRect asked = asked_.value_or(c.dst);
        SnapToPixels(c);
        // Compares bit by bit. A move from 10.25 to 10.5 draws at 10 both times, so the key stays
        // the same while the exact one changes, and DrawFrame reports movement without repainting.
        if (std::memcmp(&asked, &c.dst, sizeof asked) != 0) {
            // The rectangle as asked is put in only while its key is worked out, then the fitted
            // one is put back for drawing.
            std::swap(asked, c.dst);
            c.exact = DisplayList::KeyOf(c);
            std::swap(asked, c.dst);
        }
    }
    if (recordingFrame_) {
        recording_.Add(std::move(c));
        return;
    }
    // Outside DrawFrame (tests, one-off pictures): draw at once.
    SDL_RenderSetClipRect(renderer_, c.clip ? &*c.clip : nullptr);
    Execute(c);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Copies the rectangle, so the caller's need not outlive the call. It holds for the calls that
// follow until changed; null lifts it.
void Renderer::SetClip(const SDL_Rect* clip) {
    clip_ = clip ? std::optional<SDL_Rect>(*clip) : std::nullopt;
}

// Fills recording_ with the sprites first and then whatever the world's systems draw, which
// therefore lies on top. Without a camera the background is black and only the systems draw.
void Renderer::Record(World& world) {
    Camera* cam = world.mainCamera();
    recording_.Clear(cam ? cam->backgroundColor : Color{0, 0, 0, 1}, Screen::width(),
                     Screen::height());
    clip_.reset();
    recordingFrame_ = true;
    if (cam) {
        std::vector<SpriteRenderer*> sprites = SpriteList::Ensure(world).Shown();
        float ppu = cam->PixelsPerUnit();
        const PhysicsWorld* physics = PhysicsWorld::Find(world);
        for (SpriteRenderer* sr : sprites) {
            const Sprite& s = *sr->sprite;
            Transform& t = sr->transform();
            Vec3 scale = t.lossyScale();
            Vec2 size = ShownSize(s, scale, ppu);
            if (size.x < 0.01f || size.y < 0.01f) continue;
            // Sprites that follow physics are drawn where they are at this frame's time, between
            // the fixed steps, so that they move evenly at any frame rate.
            std::optional<Vec3> drawn;
            if (physics) drawn = physics->DrawnPosition(sr->gameObject());
            Vec2 centre = cam->WorldToScreenPoint(drawn ? *drawn : t.position());
            // The pivot sits on the position; SDL rotates about the rectangle's centre, so offset
            // it.
            Vec2 off{(0.5f - s.pivot.x) * size.x, (s.pivot.y - 0.5f) * size.y};
            // SDL turns clockwise on screen, the opposite way to the object's z angle, hence the
            // sign.
            float angle = -t.eulerAngles().z;
            float r = -angle * kDeg2Rad;
            // The offset turns with the sprite. For a 100x40 sprite with its pivot at (0, 0), off
            // is (50, -20), right and up on screen; with z at 90 degrees it becomes (-20, -50).
            Vec2 rotated{off.x * std::cos(r) + off.y * std::sin(r),
                         -off.x * std::sin(r) + off.y * std::cos(r)};
            SDL_FRect dst{centre.x + rotated.x - size.x / 2, centre.y + rotated.y - size.y / 2,
                          size.x, size.y};
            // A sprite skipped further down may have left its rectangle here, which must not be
            // taken for the next one's.
            asked_.reset();
            if (GameObject* anchor = sr->pixelAnchor.get(); anchor && resizeOnce_) {
                // Where it is, fraction included, still tells a move within a pixel (see
                // Submit): the field creeping between steps is not a still picture.
                asked_ = dst;
                // Puts the sprite a whole number of pixels from its anchor, so the two do not
                // jitter against each other. With the anchor at 100.6 and the sprite at 132.9, the
                // distance 32.3 rounds to 32 and the sprite lands at 132; when both move on by 0.3
                // it stays there.
                Vec2 a = cam->WorldToScreenPoint(anchor->transform().position());
                dst.x = std::floor(a.x) + std::round(dst.x - a.x);
                dst.y = std::floor(a.y) + std::round(dst.y - a.y);
            }
            // Off screen: nothing to draw. Absurdly large: the software renderer cannot take it.
            float reach = std::max(size.x, size.y);
            if (dst.x + reach < 0 || dst.y + reach < 0 || dst.x - reach > float(Screen::width()) ||
                dst.y - reach > float(Screen::height()) || reach > kMaxSpritePixels)
                continue;
            // A negative x scale mirrors the sprite as flipX does, so the two together cancel out.
            bool flip = sr->flipX != (scale.x < 0);
            DrawImage(s.image, dst, sr->color, angle, flip);
        }
        // Calls from the world's systems must be judged by their own rectangles, not by the last
        // sprite's.
        asked_.reset();
    }
    world.RenderSystems(*this);
    recordingFrame_ = false;
    clip_.reset();
}

// Records a frame and repaints what differs from the last one shown. The result tells whether
// anything moved, even by part of a pixel, whether anything was drawn, and which areas were. With
// no valid frame to compare with, or when onlyChanges is false, a repaint covers the whole screen.
Renderer::Frame Renderer::DrawFrame(World& world, bool onlyChanges) {
    Record(world);
    Frame frame;
    frame.moved = recording_.exactKey() != lastExactKey_;
    lastExactKey_ = recording_.exactKey();
    // Nothing to repaint, yet moved may still be true. shown_ stays as it is, since it describes
    // the same picture.
    if (valid_ && recording_.SameAs(shown_)) return frame;
    SDL_Rect screen{0, 0, recording_.width(), recording_.height()};
    frame.areas =
        valid_ && onlyChanges ? ChangedAreas(shown_, recording_) : std::vector<SDL_Rect>{screen};
    // From here shown_ is the new frame, which the steps below read; the old list is left in
    // recording_ for Record to clear.
    std::swap(shown_, recording_);
    valid_ = true;
    if (resizeOnce_) PrepareResized(frame.areas);
    Replay(frame.areas);
    // Letting go of pictures no longer shown walks every one kept: done every few frames drawn,
    // not at each, which keeps a few frames' worth of them a little longer.
    ++framesDrawn_;
    if (++drawnSinceTidy_ >= kTidyEvery) {
        drawnSinceTidy_ = 0;
        textures_.Prune();
        if (resizeOnce_) DropUnusedResized();
    }
    frame.drawn = true;
    return frame;
}

// Repaints each area from the background up, in call order. Areas may overlap: the second pass
// starts afresh, so see-through calls are not blended twice.
void Renderer::Replay(const std::vector<SDL_Rect>& areas) {
    SDL_Rect screen{0, 0, shown_.width(), shown_.height()};
    Color bg = shown_.background();
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    const std::vector<DrawCommand>& commands = shown_.commands();
    for (const SDL_Rect& area : areas) {
        bool whole = SDL_RectEquals(&area, &screen);
        std::size_t first = CoveringCall(area);
        if (first < commands.size()) {
            // An opaque picture covers the area: nothing under it shows.
        } else if (whole) {
            first = 0;
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
            SDL_RenderClear(renderer_);
        } else {
            first = 0;
            // SDL_RenderClear ignores the clip and would wipe the whole screen, so a part is
            // filled as a rectangle, with blending off so that the background replaces what was
            // there.
            SDL_RenderSetClipRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
            SDL_RenderFillRect(renderer_, &area);
        }
        for (std::size_t i = first; i < commands.size(); ++i) {
            const DrawCommand& c = commands[i];
            if (!SDL_HasIntersection(&c.bounds, &area)) continue;
            if (whole && !c.clip) {
                SDL_RenderSetClipRect(renderer_, nullptr);
            } else {
                // Drawing must stay within both the area and the call's own clip. For the area (0,
                // 0, 100, 100) and a clip of (80, 80, 50, 50), that is (80, 80, 20, 20).
                SDL_Rect clip = area, cut{};
                if (c.clip && !SDL_IntersectRect(&area, &*c.clip, &cut)) continue;
                if (c.clip) clip = cut;
                SDL_RenderSetClipRect(renderer_, &clip);
            }
            Execute(c);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Finds the topmost opaque picture that fills the whole area, so Replay can start there and skip
// all that lies under it. Returns the number of calls when there is none.
std::size_t Renderer::CoveringCall(const SDL_Rect& area) {
    const std::vector<DrawCommand>& commands = shown_.commands();
    // Only where a call's rectangle is exactly the pixels it draws.
    if (!resizeOnce_) return commands.size();
    // Counts down with the test before the step, so the unsigned index ends after 0 without being
    // used wrapped round.
    for (std::size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& c = commands[i];
        if (c.kind != DrawCommand::Kind::Image || c.angle != 0 || c.flipX || c.clip || c.tint.a < 1)
            continue;
        SDL_Rect pixels{int(c.dst.x), int(c.dst.y), int(c.dst.w), int(c.dst.h)}, cut{};
        // The overlap equals the area only when the picture contains all of it.
        if (!SDL_IntersectRect(&pixels, &area, &cut) || !SDL_RectEquals(&cut, &area)) continue;
        if (textures_.Opaque(c.image)) return i;
    }
    return commands.size();
}

// Set before each such draw, because the mode stays on the texture and the same picture may be
// drawn solid once and faded the next time.
void Renderer::SetBlend(SDL_Texture* tex, const DrawCommand& c) {
    // An opaque picture drawn at full alpha covers what is under it: a copy, not a blend, gives
    // the same pixels for much less work.
    bool copy = c.tint.a >= 1 && textures_.Opaque(c.image);
    SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Draws one call by the cheapest way that fits it. A software renderer tries a plain fill for a
// single pixel, a turned copy, then a resampled or encoded one; what is left, or has failed, goes
// to SDL as an ordinary texture. The clip must be set beforehand.
void Renderer::Execute(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Image: {
            SDL_Texture* tex = nullptr;
            SDL_FRect dst = c.dst;
            SDL_Rect src{};
            int w = 0, h = 0;
            if (resizeOnce_ && c.angle == 0 && c.image->width == 1 && c.image->height == 1) {
                // One colour stretched (a cover, a bar): a fill, with no picture made at the size
                // shown.
                Color px = PixelAt(*c.image, 0, 0);
                // Multiplied channel by channel, as SDL's colour and alpha modulation would do: a
                // white pixel with a tint of alpha 0.5 becomes half-transparent white.
                Color fill{px.r * c.tint.r, px.g * c.tint.g, px.b * c.tint.b, px.a * c.tint.a};
                SDL_SetRenderDrawBlendMode(renderer_,
                                           fill.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, ToByte(fill.r), ToByte(fill.g), ToByte(fill.b),
                                       ToByte(fill.a));
                SDL_RenderFillRectF(renderer_, &c.dst);
                return;
            }
            if (resizeOnce_ && !c.src && (c.angle != 0 || c.flipX)) {
                SDL_Point at{};
                tex = Turned(c, at);
                if (!tex) return;
                SDL_SetTextureColorMod(tex, ToByte(c.tint.r), ToByte(c.tint.g), ToByte(c.tint.b));
                SDL_SetTextureAlphaMod(tex, ToByte(c.tint.a));
                // The copy is drawn at its own size, which for a tilted picture is not that of
                // dst, and is placed by the offset from Turned.
                int tw = 0, th = 0;
                SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
                SDL_Rect to{int(c.dst.x) + at.x, int(c.dst.y) + at.y, tw, th};
                SDL_RenderCopy(renderer_, tex, nullptr, &to);
                return;
            }
            bool runs = RunsCall(c);
            if (ResizedCall(c, src, w, h)) {
                if (SDL_Surface* kept = runs ? Runs(c.image, src, w, h) : nullptr) {
                    BlitRuns(kept, int(c.dst.x), int(c.dst.y));
                    return;
                }
                tex = Resized(c.image, src, w, h);
                if (tex) {
                    // Exactly the texture's size, so that SDL copies pixel for pixel and does not
                    // scale again.
                    dst.w = float(w);
                    dst.h = float(h);
                    SetBlend(tex, c);
                    SDL_SetTextureColorMod(tex, ToByte(c.tint.r), ToByte(c.tint.g),
                                           ToByte(c.tint.b));
                    SDL_SetTextureAlphaMod(tex, ToByte(c.tint.a));
                    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
                    return;
                }
            }
            src = c.src.value_or(SDL_Rect{0, 0, c.image->width, c.image->height});
            // A see-through picture at its own size needs no resampling but still gains from the
            // encoded blit.
            if (runs && int(c.dst.w) == src.w && int(c.dst.h) == src.h && src.w > 0 && src.h > 0) {
                if (SDL_Surface* kept = Runs(c.image, src, src.w, src.h)) {
                    BlitRuns(kept, int(c.dst.x), int(c.dst.y));
                    return;
                }
            }
            tex = textures_.Get(c.image);
            if (!tex) return;
            SetBlend(tex, c);
            // Modulation stays on the texture, which all calls of this picture share, so it is set
            // anew for each draw.
            SDL_SetTextureColorMod(tex, ToByte(c.tint.r), ToByte(c.tint.g), ToByte(c.tint.b));
            SDL_SetTextureAlphaMod(tex, ToByte(c.tint.a));
            if (c.src)
                SDL_RenderCopyF(renderer_, tex, &*c.src, &c.dst);
            else
                SDL_RenderCopyExF(renderer_, tex, nullptr, &c.dst, c.angle, nullptr,
                                  c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            return;
        }
        case DrawCommand::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, ToByte(c.tint.r), ToByte(c.tint.g), ToByte(c.tint.b),
                                   ToByte(c.tint.a));
            SDL_RenderFillRectF(renderer_, &c.dst);
            return;
        case DrawCommand::Kind::Geometry: {
            SDL_Texture* tex = c.image ? textures_.Get(c.image) : nullptr;
            // A picture was asked for but has no texture: drawing on would show bare coloured
            // triangles in its place.
            if (c.image && !tex) return;
            if (tex) {
                // The tint is on the vertices; clear what a whole-image draw left on the texture.
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(renderer_, tex, c.vertices.data(), int(c.vertices.size()),
                               c.indices.data(), int(c.indices.size()));
            return;
        }
    }
}

}  // namespace engine
