#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/display_list.h"

namespace engine {

struct Image;
struct Sprite;
class World;

// GPU (or software) textures made from images on first use, kept while the image lives.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    SDL_Texture* Get(const std::shared_ptr<const Image>& image);
    void Clear();
    // Frees the textures of images that no longer exist (text that changed, despawned art).
    void Prune();
    // Every pixel of the image is opaque: such a picture can be copied rather than blended.
    // Known without making its texture, which a picture only ever drawn resized never needs.
    bool Opaque(const std::shared_ptr<const Image>& image);
    // A texture of the image's own size was made and is kept.
    bool Holds(const Image* image) const;

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;  // made on the first Get
        bool opaque = false;
    };
    // The image's entry, made anew for a new image (one at a reused address too).
    Entry& EntryFor(const std::shared_ptr<const Image>& image);
    SDL_Renderer* renderer_;
    std::map<const Image*, Entry> entries_;
};

// Draws a world: the main camera's background, every active sprite renderer in sorting order,
// then the overlays of the world's systems (UI canvas, ad overlay) in screen space.
//
// A frame is first recorded as a list of drawing calls; when the list equals the last one drawn,
// nothing is drawn at all. On a target that keeps its pixels between frames (a window surface,
// a screenshot surface) only the areas that changed are drawn again.
class Renderer {
public:
    // `target`, when given, is the surface the software renderer `renderer` draws into. A
    // translucent picture drawn untinted at the size it is kept at is then blitted onto it from a
    // run-length encoded copy: SDL copies its opaque runs and skips its clear ones rather than
    // blending every pixel (at most 2/255 apart from the blend on its soft edges).
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // What DrawFrame did: nothing (the picture is the same), or these areas were drawn.
    struct Frame {
        bool drawn = false;
        std::vector<SDL_Rect> areas;
        // Something moved or changed since the last frame, if only within a pixel (then nothing
        // is drawn): the picture is not still, and the next frame should follow soon.
        bool moved = false;
    };
    // Records the world's picture and draws it if it changed since the last frame drawn: all of
    // it, or with `onlyChanges` just the changed areas (the target must still hold that frame).
    Frame DrawFrame(World& world, bool onlyChanges = false);
    // The target lost its pixels (exposed, resized, a new target): the next frame draws whole.
    void Invalidate() { valid_ = false; }

    // Asks the window's renderer to resample `image` whole to w x h on this screen while its
    // picture is still, for a scene still to come: that scene's first frame finds it made. The
    // picture is kept while the image lives.
    static void ResampleAhead(std::shared_ptr<const Image> image, int w, int h);
    // Makes one picture asked for ahead (software renderers); false when none is left to make.
    bool PrepareAhead();
    // How often a frame found a picture it needed made ahead.
    std::size_t aheadUsed() const { return aheadUsed_; }
    // How many turned or mirrored pictures were made (software renderers).
    std::size_t turnsMade() const { return turnsMade_; }

    // Screen-space drawing for overlays, recorded during DrawFrame and drawn at once outside it.
    // Rectangles are in screen pixels, origin top-left.
    void DrawImage(const std::shared_ptr<const Image>& image, SDL_FRect dst, Color tint,
                   float angleDegrees = 0, bool flipX = false);
    // Draws a sub-rectangle of the image (source in image pixels).
    void DrawImagePart(const std::shared_ptr<const Image>& image, SDL_Rect src, SDL_FRect dst,
                       Color tint);
    void FillRect(SDL_FRect dst, Color color);
    // Triangles, textured by `image` when it is set (the tint goes on the vertices).
    void DrawGeometry(const std::shared_ptr<const Image>& image, std::vector<SDL_Vertex> vertices,
                      std::vector<int> indices);
    // Limits the calls that follow to a rectangle (nullptr: the whole screen).
    void SetClip(const SDL_Rect* clip);
    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return textures_; }

private:
    void Record(World& world);
    void Submit(DrawCommand command);
    // On a software renderer, which draws copies and fills at whole pixels: the call as the pixels
    // it covers, so that a move within a pixel is no change and draws nothing.
    void SnapToPixels(DrawCommand& command) const;
    void Replay(const std::vector<SDL_Rect>& areas);
    // The last call of the shown frame whose opaque pixels cover all of `area` (software
    // renderers), or the number of calls when none does: nothing before it need be drawn there.
    std::size_t CoveringCall(const SDL_Rect& area);
    void Execute(const DrawCommand& c);
    void SetBlend(SDL_Texture* texture, const DrawCommand& c);
    // The part `src` of an image resampled to w x h once, for a 1:1 copy (software renderers).
    SDL_Texture* Resized(const std::shared_ptr<const Image>& image, SDL_Rect src, int w, int h);
    // The call is drawn from a picture resampled to its size: which part, at what size.
    bool ResizedCall(const DrawCommand& c, SDL_Rect& src, int& w, int& h) const;
    // Resamples side by side, before the frame's calls are drawn, every picture they need in
    // `areas` that is not made yet (a new scene needs many at once).
    void PrepareResized(const std::vector<SDL_Rect>& areas);
    // The picture of a turned or mirrored call made once (software renderers), with where its
    // corner lies from the call's rectangle's.
    SDL_Texture* Turned(const DrawCommand& c, SDL_Point& offset);
    void DropUnusedResized();

    struct ResizedKey {
        const Image* image;
        SDL_Rect src;
        int w, h;
        bool operator<(const ResizedKey& o) const;
    };
    struct ResizedEntry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
    };
    struct RunsEntry {
        std::weak_ptr<const Image> image;
        SDL_Surface* runs = nullptr;
    };
    // The call is drawn from a run-length encoded picture onto the target (see the constructor).
    bool RunsCall(const DrawCommand& c);
    // A run-length encoded picture kept for `key`, if it is (a stale one is dropped).
    SDL_Surface* CachedRuns(const ResizedKey& key);
    // The run-length encoded picture of part `src` of an image at w x h, made on first use.
    SDL_Surface* Runs(const std::shared_ptr<const Image>& image, SDL_Rect src, int w, int h);
    // Fills a new surface for Runs, resampling unless the size is the part's own; false if not.
    static bool FillRuns(const Image& image, SDL_Rect src, SDL_Surface* to);
    void KeepRuns(const ResizedKey& key, std::shared_ptr<const Image> image, SDL_Surface* runs);
    // Blits a Runs picture with its corner at x, y onto the target, within the renderer's clip.
    void BlitRuns(SDL_Surface* runs, int x, int y);
    // A resampled picture kept for `key`, if it is (a stale one is dropped).
    SDL_Texture* CachedResized(const ResizedKey& key);
    // A new w x h texture, locked, with `texels` a surface over its pixels; nullptr if it cannot.
    // An opaque picture's texture is in the window's own format (see kOpaqueFormat); `texels`
    // takes pixels in the same layout either way.
    SDL_Texture* LockedTexture(int w, int h, bool opaque, SDL_Surface*& texels);
    // Unlocks a texture from LockedTexture and keeps it for `key` in `into` (the pictures
    // resized for the frame, or those made ahead) if its pixels were `made`.
    SDL_Texture* KeepResized(std::map<ResizedKey, ResizedEntry>& into, const ResizedKey& key,
                             std::shared_ptr<const Image> image, SDL_Texture* tex,
                             SDL_Surface* texels, bool made);

    struct TurnedKey {
        const Image* image;
        float w, h, angle;
        bool flipX;
        bool operator<(const TurnedKey& o) const;
    };
    struct TurnedEntry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        SDL_Point offset{};
        std::uint64_t lastDrawn = 0;  // the frame (framesDrawn_) that last drew it
    };

    SDL_Renderer* renderer_;
    SDL_Surface* target_ = nullptr;
    TextureCache textures_;
    // A software renderer scales each copy by resampling with the clip rectangle in mind, so a
    // clipped scaled copy samples differently from a whole one. Copies there are 1:1 from
    // pictures resampled once to the size shown: the same pixels clipped or not, and cheaper.
    bool resizeOnce_ = false;
    std::map<ResizedKey, ResizedEntry> resized_;
    // Run-length encoded pictures (see the constructor), those the last frames showed.
    std::map<ResizedKey, RunsEntry> runs_;
    // Pictures made ahead (ResampleAhead), kept whether shown or not; and how many of the
    // requests this renderer has seen.
    std::map<ResizedKey, ResizedEntry> ahead_;
    std::size_t aheadSeen_ = 0, aheadUsed_ = 0;
    // Likewise turned and mirrored pictures: the ones the last frame showed, and a few drawn
    // lately (an aim that swings between two directions shows the same turns again).
    std::map<TurnedKey, TurnedEntry> turned_;
    static constexpr std::size_t kTurnedKept = 8;
    static constexpr std::uint64_t kTurnedKeptFrames = 600;
    DisplayList recording_, shown_;
    std::optional<SDL_Rect> clip_;
    // The place of the sprite being recorded before its anchor fitted it to whole pixels.
    std::optional<SDL_FRect> asked_;
    bool valid_ = false;
    bool recordingFrame_ = false;
    static constexpr int kTidyEvery = 8;
    int drawnSinceTidy_ = 0;
    std::uint64_t framesDrawn_ = 0;
    std::size_t turnsMade_ = 0;
    std::uint64_t lastExactKey_ = 0;
};

}  // namespace engine
