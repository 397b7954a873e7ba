#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct Image;

// One drawing call of a frame, kept so that the next frame can tell what changed.
struct DrawCommand {
    enum class Kind { Image, Fill, Geometry };
    Kind kind = Kind::Image;
    std::shared_ptr<const Image> image;  // kept alive so an address is never reused mid-compare
    std::optional<SDL_Rect> src;         // part of the image (image pixels); whole when empty
    SDL_FRect dst{};
    Color tint = Color::White();
    float angle = 0;
    bool flipX = false;
    std::vector<SDL_Vertex> vertices;  // Geometry only
    std::vector<int> indices;
    std::optional<SDL_Rect> clip;  // clip rectangle in force when it was drawn
    SDL_Rect bounds{};             // screen pixels it may touch (clip applied)
    std::uint64_t key = 0;         // what it draws and where, see DisplayList::Add
    // The key of the call as asked, before it was fitted to whole pixels (0: the same as `key`).
    std::uint64_t exact = 0;
};

// The drawing calls of one frame in order, with the background colour under them.
class DisplayList {
public:
    void Clear(Color background, int width, int height);
    // Adds a call, working out its bounds and its key (equal keys draw the same pixels).
    void Add(DrawCommand command);
    // The key a call would get.
    static std::uint64_t KeyOf(const DrawCommand& command);
    // All of the frame as asked, fractions of pixels included: equal for two frames in which
    // nothing moved at all.
    std::uint64_t exactKey() const { return exactKey_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    Color background() const { return background_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The same picture: same size, background and calls.
    bool SameAs(const DisplayList& other) const;

private:
    std::vector<DrawCommand> commands_;
    Color background_{0, 0, 0, 1};
    int width_ = 0, height_ = 0;
    std::uint64_t exactKey_ = 0;
};

// The screen areas that differ between two frames: the bounds of every call of one that the
// other lacks or draws in another order, merged into a few rectangles. The whole screen when the
// size or background changed, or when the pieces would cover most of it anyway. Empty when nothing
// changed.
std::vector<SDL_Rect> ChangedAreas(const DisplayList& before, const DisplayList& after);

}  // namespace engine
