#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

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

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture;
    };
    SDL_Renderer* renderer_;
    std::map<const Image*, Entry> entries_;
};

// Draws a world: the main camera's background, every active sprite renderer in sorting order,
// then the overlays of the world's systems (UI canvas, ad overlay) in screen space.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();

    void DrawFrame(World& world);

    // Screen-space drawing for overlays. Rectangles are in screen pixels, origin top-left.
    void DrawImage(const std::shared_ptr<const Image>& image, SDL_FRect dst, Color tint,
                   float angleDegrees = 0, bool flipX = false);
    // Draws a sub-rectangle of the image (source in image pixels).
    void DrawImagePart(const std::shared_ptr<const Image>& image, SDL_Rect src, SDL_FRect dst,
                       Color tint);
    void FillRect(SDL_FRect dst, Color color);
    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return textures_; }

private:
    SDL_Renderer* renderer_;
    TextureCache textures_;
};

}  // namespace engine
