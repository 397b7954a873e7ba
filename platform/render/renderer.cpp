#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite.h"

namespace engine {
namespace {

// Larger than this on screen and SDL's software renderer overflows; no real sprite comes close.
constexpr float kMaxSpritePixels = 16384.0f;

Uint8 ToByte(float v) {
    return Uint8(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<const Image>& image) {
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        if (!it->second.image.expired()) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);  // a new image at a reused address
        entries_.erase(it);
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                         SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (!tex) return nullptr;
    // Textures blend straight alpha; the painter's pixels are premultiplied.
    std::vector<std::uint8_t> rgba = ToRgba(*image);
    SDL_UpdateTexture(tex, nullptr, rgba.data(), image->width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    entries_[image.get()] = {image, tex};
    return tex;
}

Renderer::Renderer(SDL_Renderer* r) : renderer_(r), textures_(r) {}
Renderer::~Renderer() = default;

void Renderer::DrawImage(const std::shared_ptr<const Image>& image, SDL_FRect dst, Color tint,
                         float angle, bool flipX) {
    SDL_Texture* tex = textures_.Get(image);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(tex, ToByte(tint.a));
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr,
                      flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Renderer::DrawImagePart(const std::shared_ptr<const Image>& image, SDL_Rect src, SDL_FRect dst,
                             Color tint) {
    SDL_Texture* tex = textures_.Get(image);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(tex, ToByte(tint.a));
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
}

void Renderer::FillRect(SDL_FRect dst, Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRectF(renderer_, &dst);
}

void Renderer::DrawFrame(World& world) {
    textures_.Prune();
    Camera* cam = world.mainCamera();
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderClear(renderer_);
    if (cam) {
        std::vector<SpriteRenderer*> sprites;
        for (GameObject* o : world.AllObjects()) {
            if (o->isDestroyed() || !o->activeInHierarchy()) continue;
            if (auto* sr = o->GetComponent<SpriteRenderer>(); sr && sr->enabled() && sr->sprite)
                sprites.push_back(sr);
        }
        std::stable_sort(sprites.begin(), sprites.end(),
                         [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
        float ppu = cam->PixelsPerUnit();
        const PhysicsWorld* physics = PhysicsWorld::Find(world);
        for (SpriteRenderer* sr : sprites) {
            const Sprite& s = *sr->sprite;
            Transform& t = sr->transform();
            Vec3 scale = t.lossyScale();
            Vec2 size = {s.worldSize().x * std::fabs(scale.x) * ppu,
                         s.worldSize().y * std::fabs(scale.y) * ppu};
            if (size.x < 0.01f || size.y < 0.01f) continue;
            // Sprites that follow physics are drawn where they are at this frame's time, between
            // the fixed steps, so that they move evenly at any frame rate.
            std::optional<Vec3> drawn;
            if (physics) drawn = physics->DrawnPosition(sr->gameObject());
            Vec2 centre = cam->WorldToScreenPoint(drawn ? *drawn : t.position());
            // The pivot sits on the position; SDL rotates about the rectangle's centre, so offset
            // it.
            Vec2 off{(0.5f - s.pivot.x) * size.x, (s.pivot.y - 0.5f) * size.y};
            float angle = -t.eulerAngles().z;
            float r = -angle * kDeg2Rad;
            Vec2 rotated{off.x * std::cos(r) + off.y * std::sin(r),
                         -off.x * std::sin(r) + off.y * std::cos(r)};
            SDL_FRect dst{centre.x + rotated.x - size.x / 2, centre.y + rotated.y - size.y / 2,
                          size.x, size.y};
            // Off screen: nothing to draw. Absurdly large: the software renderer cannot take it.
            float reach = std::max(size.x, size.y);
            if (dst.x + reach < 0 || dst.y + reach < 0 || dst.x - reach > float(Screen::width()) ||
                dst.y - reach > float(Screen::height()) || reach > kMaxSpritePixels)
                continue;
            bool flip = sr->flipX != (scale.x < 0);
            DrawImage(s.image, dst, sr->color, angle, flip);
        }
    }
    world.RenderSystems(*this);
}

}  // namespace engine
