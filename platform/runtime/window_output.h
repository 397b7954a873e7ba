#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace engine {

class Renderer;
class World;

// Which SDL renderer draws the desktop window. Auto keeps GL where the machine has a GPU that
// draws it, and otherwise uses SDL's software renderer straight to the window surface.
enum class RendererChoice { Auto, Gl, Software };
std::optional<RendererChoice> ParseRendererChoice(const std::string& name);

// The desktop window and the renderer that draws into it. A frame whose picture did not change
// draws and presents nothing; on the window surface only the changed areas are drawn and sent.
class WindowOutput {
public:
    // Opens a window of `width` x `height` and its renderer, logging once which renderer it is.
    // Returns nothing, with `error` set, when no window can be opened.
    static std::unique_ptr<WindowOutput> Open(const char* title, int width, int height,
                                              RendererChoice choice, std::string& error);
    // False, with `error` set, when the environment names no display at all (so that the program
    // can say so before it starts anything).
    static bool DisplayNamed(std::string& error);
    ~WindowOutput();
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;

    // Draws the world if its picture changed and shows it; false when nothing was drawn.
    bool Draw(World& world);
    // The last Draw found something moving, if only within a pixel: more frames should follow.
    bool moving() const { return moving_; }
    // The window changed size: new pixel size (the screen), new surface.
    void Resized();
    // Enters or leaves fullscreen when the game asked for the other state. In fullscreen the game
    // keeps a portrait screen: the display's full height at the windowed aspect, centred, with
    // bars at the sides (SDL's logical size letterboxes the drawing and maps pointer events).
    void FollowFullscreen();
    // Makes one picture asked for ahead of a scene (see Renderer::ResampleAhead); false when
    // none is left.
    bool PrepareAhead();
    // The window's content was lost (exposed): the next frame shows all of it.
    void Exposed();
    // Window coordinates to screen pixels.
    Vec2 ToPixels(float x, float y) const;
    // "gl" or "software".
    const char* name() const { return gl_ ? "gl" : "software"; }
    SDL_Window* window() const { return window_; }

private:
    WindowOutput() = default;
    // Software: the renderer on the window surface and the view of it that it draws into.
    void DropSurfaceRenderer();
    // The game's screen width for a window `pw` x `ph` pixels (narrower when letterboxed).
    int LetterboxWidth(int pw, int ph) const;
    // The game's screen from the window's pixels (letterboxed in fullscreen).
    void Fit();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* view_ = nullptr;  // software: the part of the window surface the game draws
    int offsetX_ = 0;              // where that part starts in the window
    std::unique_ptr<Renderer> renderer_;
    bool gl_ = false;
    bool exposed_ = false;
    bool moving_ = false;
    bool letterboxed_ = false;
    float scaleX_ = 1, scaleY_ = 1;    // window coordinates to screen pixels
    float portraitAspect_ = 9.f / 16;  // width / height kept in fullscreen
};

}  // namespace engine
