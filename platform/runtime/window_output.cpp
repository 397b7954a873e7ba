/*
 * Opens the desktop window, picks GL or the window surface to draw it, and keeps the game's screen
 * size in step with the window. Open settles the choice once in gl_, and later methods branch on
 * it. Fit is the shared step: Open, and Resized through it FollowFullscreen, run it to work out
 * the letterbox, Screen's size and the pointer scale. On the surface path Fit also rebuilds the
 * renderer, so renderer_ can be null after a failure and Draw then does nothing. exposed_ carries
 * the need for a full update from Fit or Exposed to the next Draw.
 */
#include "platform/runtime/window_output.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/app/application.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace engine {
namespace {

constexpr const char* kNoDisplay =
    "no display to open a window on (DISPLAY is not set); --headless runs without one";

// A device node of a GPU driver: without one, any GL there is would be drawn by the CPU.
bool HasGpuDevice() {
    std::error_code ec;
    // With the error code, a missing or unreadable directory gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// The GL_RENDERER string of the renderer's current context, empty when it cannot be read.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up through SDL at run time, and only meaningful once a GL renderer has made its
    // context current.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// GL drawn on the CPU: Mesa's llvmpipe, softpipe and swrast, and the like.
bool IsSoftwareGl(std::string name) {
    // tolower is undefined for negative values, hence the unsigned char; "LLVMpipe" then matches
    // "llvmpipe".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace

// Names match exactly, so "GL" gives nullopt and the caller decides what to do with it.
std::optional<RendererChoice> ParseRendererChoice(const std::string& name) {
    if (name == "auto") return RendererChoice::Auto;
    if (name == "gl") return RendererChoice::Gl;
    if (name == "software") return RendererChoice::Software;
    return std::nullopt;
}

bool WindowOutput::DisplayNamed(std::string& error) {
    // A variable set to an empty string counts as unset. This only tests that a display is named;
    // Open finds out whether it answers.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = SDL_getenv(name); v && *v) return true;
    error = kNoDisplay;
    return false;
}

std::unique_ptr<WindowOutput> WindowOutput::Open(const char* title, int width, int height,
                                                 RendererChoice choice, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to a driver that shows nothing: a window nobody sees is
    // an error, unless that driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; if SDL ended up on it by itself,
    // Open fails.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
        !(asked && std::string(asked) == driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        const char* display = SDL_getenv("DISPLAY");
        error = std::string("cannot open a window: no display answers") +
                (display ? std::string(" at DISPLAY=") + display : std::string()) +
                "; --headless runs without one";
        return nullptr;
    }
    std::string why;
    // Auto tries GL only with a GPU device, Gl tries it regardless, and Software never does. `why`
    // collects the reason for the log line at the end.
    bool tryGl = choice == RendererChoice::Gl;
    if (choice == RendererChoice::Auto) {
        tryGl = HasGpuDevice();
        if (!tryGl) why = "no GPU device";
    } else if (choice == RendererChoice::Software) {
        why = "asked for";
    }
    // The constructor is private, so make_unique cannot call it. From here on an early return
    // destroys `out`, whose destructor accepts members that are still null.
    std::unique_ptr<WindowOutput> out(new WindowOutput());
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (tryGl ? SDL_WINDOW_OPENGL : 0);
    out->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
    if (!out->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (tryGl) {
        // The GL name is read after this call because creating the renderer is what provides the
        // context to ask.
        out->sdl_ = SDL_CreateRenderer(out->window_, -1, SDL_RENDERER_ACCELERATED);
        std::string gl = out->sdl_ ? GlRendererName() : std::string();
        if (!out->sdl_) {
            why = std::string("no GL renderer: ") + SDL_GetError();
        } else if (choice == RendererChoice::Auto && IsSoftwareGl(gl)) {
            why = "GL is drawn on the CPU by " + gl;
            SDL_DestroyRenderer(out->sdl_);
            out->sdl_ = nullptr;
        } else {
            out->gl_ = true;
            why = gl.empty() ? "GL" : gl;
        }
    }
    // Fit calls Invalidate on the GL renderer, so that one must exist first; on the surface path
    // Fit creates the renderer itself.
    if (out->gl_) out->renderer_ = std::make_unique<Renderer>(out->sdl_);
    out->Fit();
    if (!out->renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    Log::Info(std::string("Renderer: ") + out->name() + " (" + why + ")");
    return out;
}

// Renderer goes before the SDL renderer it draws with, and that before the window. On the surface
// path the first call has already cleared both, so the next two lines find null.
WindowOutput::~WindowOutput() {
    DropSurfaceRenderer();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

// Does nothing for GL, whose renderer outlives resizes. view_ borrows the window surface's pixels,
// so freeing it leaves those pixels alone, but it must go before SDL replaces that surface.
void WindowOutput::DropSurfaceRenderer() {
    if (gl_) return;
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (view_) SDL_FreeSurface(view_);
    view_ = nullptr;
}

// Returns the full width unless fullscreen is wider than the kept aspect. At 1920x1080 and 9/16,
// 1080 * 0.5625 = 607.5 rounds to 608; the clamp keeps the result within 1 and pw.
int WindowOutput::LetterboxWidth(int pw, int ph) const {
    if (!Application::fullscreen() || ph <= 0 || float(pw) / float(ph) <= portraitAspect_)
        return pw;
    return std::clamp(int(std::lround(float(ph) * portraitAspect_)), 1, pw);
}

void WindowOutput::Fit() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    offsetX_ = 0;
    if (gl_) {
        // Clears the logical size of an earlier letterbox; it is set again below only if bars are
        // still needed.
        SDL_RenderSetLogicalSize(sdl_, 0, 0);
        SDL_GetRendererOutputSize(sdl_, &pw, &ph);
        int lw = LetterboxWidth(pw, ph);
        letterboxed_ = lw != pw;
        if (letterboxed_) SDL_RenderSetLogicalSize(sdl_, lw, ph);  // events come in its pixels
        Screen::SetSize(lw, ph);
        // Letterboxed pointer events already arrive in logical pixels, so the scale is 1.
        // Otherwise a window 800 units wide with 1600 pixels gives 2.
        scaleX_ = letterboxed_ || ww <= 0 ? 1.0f : float(pw) / float(ww);
        scaleY_ = letterboxed_ || wh <= 0 ? 1.0f : float(ph) / float(wh);
        renderer_->Invalidate();
    } else {
        // The window's own surface (not a GL texture behind it); letterboxed, the renderer draws
        // into the middle of it, the bars staying black.
        DropSurfaceRenderer();
        // Set before the surface is requested, since SDL reads the hint when it creates the
        // surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // Returning here or below leaves renderer_ null, which is how Open and Resized detect the
        // failure.
        if (!surface) return;
        pw = surface->w;
        ph = surface->h;
        int lw = LetterboxWidth(pw, ph);
        letterboxed_ = lw != pw;
        // For 1920 pixels and a screen of 608, the view starts at (1920 - 608) / 2 = 656.
        offsetX_ = (pw - lw) / 2;
        // Clears the whole surface because the view covers only the middle and nothing drawn later
        // reaches the bars.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // The view starts offsetX_ pixels into the first row but keeps the full surface's pitch,
        // so each of its rows lands on the matching window row.
        view_ = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<std::uint8_t*>(surface->pixels) + offsetX_ * surface->format->BytesPerPixel,
            lw, ph, surface->format->BitsPerPixel, surface->pitch, surface->format->format);
        sdl_ = view_ ? SDL_CreateSoftwareRenderer(view_) : nullptr;
        if (!sdl_) return;
        renderer_ = std::make_unique<Renderer>(sdl_, view_);
        Screen::SetSize(lw, ph);
        scaleX_ = ww > 0 ? float(pw) / float(ww) : 1.0f;
        scaleY_ = wh > 0 ? float(ph) / float(wh) : 1.0f;
    }
    // A new size or surface has nothing valid on show, so the next Draw sends the whole window.
    exposed_ = true;
}

void WindowOutput::Resized() {
    Fit();
    if (!renderer_)
        Log::Error(std::string("Cannot draw into the resized window: ") + SDL_GetError());
}

void WindowOutput::FollowFullscreen() {
    bool wanted = Application::fullscreen();
    // Compares with the window's real state, so repeated calls cost nothing until the two differ.
    bool now = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (wanted == now) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Measured before the switch, while the size is still the windowed one. A window at least as
    // wide as it is tall leaves the previous aspect in place.
    if (wanted && wh > 0 && ww < wh) portraitAspect_ = float(ww) / float(wh);
    if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        // Puts the request back to the real state; otherwise the next call would try the failing
        // switch again.
        Application::SetFullscreen(now);
    }
    Resized();
    int ww2 = 0, wh2 = 0;
    SDL_GetWindowSize(window_, &ww2, &wh2);
    Log::Info(std::string("Fullscreen ") + (Application::fullscreen() ? "on" : "off") +
              ": window " + std::to_string(ww2) + "x" + std::to_string(wh2) + ", screen " +
              std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
}

void WindowOutput::Exposed() {
    exposed_ = true;
    // A GL back buffer keeps nothing worth showing: draw it again.
    if (gl_ && renderer_) renderer_->Invalidate();
}

// Returns whether the world was drawn, so it can be false even when an exposed surface was sent to
// the window again.
bool WindowOutput::Draw(World& world) {
    if (!renderer_) return false;
    Renderer::Frame frame = renderer_->DrawFrame(world, !gl_);
    moving_ = frame.moved;
    if (gl_) {
        if (frame.drawn) SDL_RenderPresent(sdl_);
    } else if (frame.drawn || exposed_) {
        // SDL batches drawing commands; they must reach the surface's pixels before the window is
        // updated from them.
        SDL_RenderFlush(sdl_);
        // A drawn frame that lists no areas also updates the whole window.
        if (exposed_ || frame.areas.empty()) {
            SDL_UpdateWindowSurface(window_);
        } else {
            // The areas are relative to the view, while the update call wants window surface
            // positions.
            for (SDL_Rect& r : frame.areas) r.x += offsetX_;
            SDL_UpdateWindowSurfaceRects(window_, frame.areas.data(), int(frame.areas.size()));
        }
    }
    exposed_ = false;
    return frame.drawn;
}

bool WindowOutput::PrepareAhead() {
    return renderer_ && renderer_->PrepareAhead();
}

// On the surface path with offset 656 and scale 1, window x 960 becomes 304, the middle of a 608
// pixel screen. A point on the left bar comes out negative.
Vec2 WindowOutput::ToPixels(float x, float y) const {
    return {x * scaleX_ - float(offsetX_), y * scaleY_};
}

}  // namespace engine
