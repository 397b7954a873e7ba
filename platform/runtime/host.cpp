#include "platform/runtime/host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/app/application.h"
#include "platform/audio/audio_recorder.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/gfx/png_writer.h"
#include "platform/render/renderer.h"

namespace engine {
namespace {

// F11 or Alt+Enter, seen in the frame just stepped, toggles fullscreen.
void HandleWindowKeys() {
    if (Input::GetKeyDown("f11") || (Input::GetKeyDown("return") && Input::GetKey("alt")))
        Application::SetFullscreen(!Application::fullscreen());
}

// Headless script services over a world.
class HeadlessContext : public ScriptContext {
public:
    HeadlessContext(World& w, const std::function<void()>& after) : world_(w), after_(after) {}
    void StepFrame() override {
        world_.Step(ScriptCommands::kFrameSeconds);
        HandleWindowKeys();
        if (after_) after_();
    }
    nlohmann::json Dump() override { return world_.Dump(); }
    bool Screenshot(const std::string& path, int width) override {
        return WriteScreenshot(world_, path, width);
    }
    std::optional<std::pair<float, float>> LocateClickable(const std::string& name) override {
        auto p = world_.LocateClickable(name);
        if (!p) return std::nullopt;
        return std::make_pair(p->x, p->y);
    }

private:
    World& world_;
    const std::function<void()>& after_;
};

std::string KeyName(SDL_Keycode k) {
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) return "escape";
    if (k == SDLK_SPACE) return "space";
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('a' + (k - SDLK_a)));
    if (k == SDLK_BACKSPACE) return "backspace";
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) return "return";
    if (k == SDLK_LEFT) return "left";
    if (k == SDLK_RIGHT) return "right";
    if (k == SDLK_UP) return "up";
    if (k == SDLK_F11) return "f11";
    if (k == SDLK_LALT || k == SDLK_RALT) return "alt";
    return {};
}

void AddSoundsDump(World& world) {
    world.AddDumpSection("sounds", [] {
        if (auto* rec = dynamic_cast<AudioRecorder*>(&Audio())) return rec->Dump();
        return nlohmann::json::object();
    });
    world.AddDumpSection("openedUrls", [] { return nlohmann::json(Application::openedUrls()); });
    world.AddDumpSection("window", [] {
        return nlohmann::json{{"fullscreen", Application::fullscreen()}};
    });
}

// The desktop window's pixels as the game sees them. In fullscreen the game keeps a portrait
// screen: the display's full height at the windowed aspect, centred, with bars at the sides
// (SDL's logical size letterboxes the drawing and maps pointer events into it).
struct WindowFit {
    int windowW = 0, windowH = 0;
    float scaleX = 1, scaleY = 1;     // window coordinates to screen pixels
    float portraitAspect = 9.f / 16;  // width / height kept in fullscreen

    void Apply(SDL_Window* window, SDL_Renderer* sdl) {
        SDL_RenderSetLogicalSize(sdl, 0, 0);
        SDL_GetWindowSize(window, &windowW, &windowH);
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(sdl, &pw, &ph);
        if (Application::fullscreen() && ph > 0 && float(pw) / float(ph) > portraitAspect) {
            int lw = std::max(1, int(std::lround(float(ph) * portraitAspect)));
            SDL_RenderSetLogicalSize(sdl, lw, ph);
            Screen::SetSize(lw, ph);
            scaleX = scaleY = 1;  // events already arrive in logical pixels
            return;
        }
        Screen::SetSize(pw, ph);
        scaleX = windowW > 0 ? float(pw) / float(windowW) : 1;
        scaleY = windowH > 0 ? float(ph) / float(windowH) : 1;
    }

    // Enters or leaves fullscreen when the game asked for the other state.
    void Follow(SDL_Window* window, SDL_Renderer* sdl) {
        bool wanted = Application::fullscreen();
        bool now = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (wanted == now) return;
        if (wanted && windowH > 0 && windowW < windowH)
            portraitAspect = float(windowW) / float(windowH);
        if (SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
            Application::SetFullscreen(now);
        }
        Apply(window, sdl);
        Log::Info(std::string("Fullscreen ") + (Application::fullscreen() ? "on" : "off") +
                  ": window " + std::to_string(windowW) + "x" + std::to_string(windowH) +
                  ", screen " + std::to_string(Screen::width()) + "x" +
                  std::to_string(Screen::height()));
    }
};

}  // namespace

bool WriteScreenshot(World& world, const std::string& path, int width) {
    int w = Screen::width(), h = Screen::height();
    // 32-bit 0xAARRGGBB pixels, as images keep them; a frame is opaque, so straight alpha and
    // premultiplied are the same.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (sdl) {
        {
            Renderer renderer(sdl);
            renderer.DrawFrame(world);
            SDL_RenderFlush(sdl);
        }
        Image img = MakeImage(w, h);
        const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y)
            std::memcpy(img.argb.data() + std::size_t(y) * std::size_t(w),
                        src + std::size_t(y) * std::size_t(surface->pitch), std::size_t(w) * 4);
        if (width > 0 && width < w)
            img = Scale(img, width, std::max(1, int(std::lround(double(h) * width / w))));
        ok = WritePng(img, path);
        SDL_DestroyRenderer(sdl);
    }
    SDL_FreeSurface(surface);
    return ok;
}

int RunHeadless(World& world, const ScriptCommands& commands, const std::vector<ScriptLine>& script,
                const HostOptions& options, const std::function<void()>& afterFrame) {
    Screen::SetSize(options.width, options.height);
    AddSoundsDump(world);
    HeadlessContext ctx(world, afterFrame);
    return commands.Run(script, ctx);
}

int RunDesktop(World& world, const HostOptions& options, const std::function<void()>& afterFrame) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return 1;
    }
    int ww = options.sizeGiven ? options.width : 540, wh = options.sizeGiven ? options.height : 960;
    SDL_Window* window = SDL_CreateWindow("HexaPop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          ww, wh, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return 1;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    Application::SetUrlOpenerEnabled(true);
    InstallAudioBackend(std::make_unique<AudioRecorder>(OpenMixerBackend()));
    AddSoundsDump(world);
    WindowFit fit;
    fit.Apply(window, sdl);
    {
        Renderer renderer(sdl);
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        bool running = true;
        SDL_StartTextInput();
        while (running && !Application::quitRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_MOUSEMOTION:
                        Input::FeedPointerMove({e.motion.x * fit.scaleX, e.motion.y * fit.scaleY});
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                        if (e.button.button == SDL_BUTTON_LEFT)
                            Input::FeedPointerDown(
                                {e.button.x * fit.scaleX, e.button.y * fit.scaleY});
                        break;
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button == SDL_BUTTON_LEFT)
                            Input::FeedPointerUp(
                                {e.button.x * fit.scaleX, e.button.y * fit.scaleY});
                        break;
                    case SDL_KEYDOWN:
                        if (!e.key.repeat)
                            if (auto n = KeyName(e.key.keysym.sym); !n.empty())
                                Input::FeedKeyDown(n);
                        break;
                    case SDL_KEYUP:
                        if (auto n = KeyName(e.key.keysym.sym); !n.empty()) Input::FeedKeyUp(n);
                        break;
                    case SDL_TEXTINPUT:
                        Input::FeedText(e.text.text);
                        break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                            fit.Apply(window, sdl);
                        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                   e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                            bool f = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                            if (f != Application::focused()) {
                                Application::SetFocused(f);
                                world.NotifyFocus(f);
                            }
                        }
                        break;
                    default:
                        break;
                }
            }
            auto now = Clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            world.Step(dt);
            HandleWindowKeys();
            fit.Follow(window, sdl);
            if (afterFrame) afterFrame();
            renderer.DrawFrame(world);
            SDL_RenderPresent(sdl);
            // Sleep to the target frame rate rather than spin.
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(1.0 / fps));
            auto left = frameEnd - Clock::now();
            if (left > std::chrono::milliseconds(1)) std::this_thread::sleep_for(left);
        }
        SDL_StopTextInput();
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    return 0;
}

}  // namespace engine
