#include "platform/runtime/host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/app/application.h"
#include "platform/audio/audio_recorder.h"
#include "platform/audio/backend_opened_ahead.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/gfx/png_writer.h"
#include "platform/render/renderer.h"
#include "platform/runtime/frame_rate.h"
#include "platform/runtime/run_record.h"
#include "platform/runtime/stall_watch.h"
#include "platform/runtime/window_output.h"

namespace engine {
namespace {

// The longest a still window sleeps: under the frame-time cap, so game time keeps up with real
// time however long nothing happens.
constexpr double kIdleTick = 0.25;

// Hands the heap's free pages back to the system (after the work done ahead of need, which
// leaves much of it free).
void ReturnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// F11 or Alt+Enter, seen in the frame just stepped, toggles fullscreen.
void HandleWindowKeys() {
    if (Input::GetKeyDown("f11") || (Input::GetKeyDown("return") && Input::GetKey("alt")))
        Application::SetFullscreen(!Application::fullscreen());
}

// Headless script services over a world.
class HeadlessContext : public ScriptContext {
public:
    HeadlessContext(World& w, const std::function<void()>& after, RunRecorder* recorder)
        : world_(w), after_(after), recorder_(recorder) {}
    void StepFrame() override { Step(ScriptCommands::kFrameSeconds); }
    void Step(float dt) {
        if (recorder_) recorder_->BeginStep();
        world_.Step(dt);
        if (recorder_) recorder_->EndStep(dt);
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
    RunRecorder* recorder_;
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

}  // namespace

Image CaptureFrame(World& world) {
    int w = Screen::width(), h = Screen::height();
    // 32-bit 0xAARRGGBB pixels, as images keep them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return {};
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Image img;
    if (sdl) {
        {
            Renderer renderer(sdl);
            renderer.DrawFrame(world);
            SDL_RenderFlush(sdl);
        }
        img = MakeImage(w, h);
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            // What a screen shows is opaque, where straight and premultiplied colour agree.
            std::uint32_t* dst = img.argb.data() + std::size_t(y) * std::size_t(w);
            for (int x = 0; x < w; ++x) dst[x] = src[x] | 0xFF000000u;
        }
        SDL_DestroyRenderer(sdl);
    }
    SDL_FreeSurface(surface);
    return img;
}

bool WriteScreenshot(World& world, const std::string& path, int width) {
    Image img = CaptureFrame(world);
    if (width > 0 && width < img.width)
        img = Scale(img, width,
                    std::max(1, int(std::lround(double(img.height) * width / img.width))));
    return WritePng(img, path);
}

int RunHeadless(World& world, const ScriptCommands& commands, const std::vector<ScriptLine>& script,
                const HostOptions& options, const std::function<void()>& afterFrame) {
    Screen::SetSize(options.width, options.height);
    AddSoundsDump(world);
    HeadlessContext ctx(world, afterFrame, options.recorder);
    if (RunReplayer* replay = options.replayer) {
        while (!replay->done() && !Application::quitRequested())
            ctx.Step(replay->NextFrame(options.runCommand));
        if (options.afterReplay) options.afterReplay();
    }
    return commands.Run(script, ctx);
}

int RunDesktop(World& world, const HostOptions& options, const std::function<void()>& afterFrame) {
    int ww = options.sizeGiven ? options.width : 540, wh = options.sizeGiven ? options.height : 960;
    std::string error;
    auto output = WindowOutput::Open("HexaPop", ww, wh, options.renderer, error);
    if (!output) {
        std::fprintf(stderr, "hexapop: %s\n", error.c_str());
        return 1;
    }
    Application::SetUrlOpenerEnabled(true);
    // The sound device opens on a worker while the first frames are drawn.
    InstallAudioBackend(
        std::make_unique<AudioRecorder>(std::make_unique<BackendOpenedAhead>(OpenMixerBackend)));
    AddSoundsDump(world);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool running = true;
    bool idleWork = bool(options.idleWork);
    const auto start = last;
    // When the next frame is due while frames follow one another: a steady cadence, so that
    // the time each frame takes to wake and read input is not added to the frame's length.
    auto nextFrame = last;
    StallWatch stalls;
    FrameRate rates;
    SDL_StartTextInput();
    RunReplayer* replay = options.replayer;
    while (running && !Application::quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // A replay's input is the recording's: the person only watches (and may close).
            if (replay && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_MOUSEMOTION:
                    Input::FeedPointerMove(output->ToPixels(float(e.motion.x), float(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        Input::FeedPointerDown(
                            output->ToPixels(float(e.button.x), float(e.button.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        Input::FeedPointerUp(
                            output->ToPixels(float(e.button.x), float(e.button.y)));
                    break;
                case SDL_KEYDOWN:
                    if (!e.key.repeat)
                        if (auto n = KeyName(e.key.keysym.sym); !n.empty()) Input::FeedKeyDown(n);
                    break;
                case SDL_KEYUP:
                    if (auto n = KeyName(e.key.keysym.sym); !n.empty()) Input::FeedKeyUp(n);
                    break;
                case SDL_TEXTINPUT:
                    Input::FeedText(e.text.text);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        output->Resized();
                    } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                        output->Exposed();
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                               e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        bool f = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        if (replay) break;
                        if (options.recorder) options.recorder->Focus(f);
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
        if (replay) {
            if (replay->done()) {
                if (options.afterReplay) options.afterReplay();
                break;
            }
            dt = replay->NextFrame(options.runCommand);
        }
        if (options.recorder) options.recorder->BeginStep();
        world.Step(dt);
        if (options.recorder) options.recorder->EndStep(dt);
        HandleWindowKeys();
        output->FollowFullscreen();
        if (afterFrame) afterFrame();
        // A frame whose scene is replaced at the next step is not drawn, and that step follows at
        // once: the new scene is the next picture, with no frame of the old one in between.
        bool loading = world.sceneLoadQueued();
        bool drawn = !loading && output->Draw(world);
        // A still frame is the time for work ahead of need, a piece a frame: pictures for a
        // scene to come first, then the rest.
        bool still = !drawn && !loading;
        bool working = still && output->PrepareAhead();
        if (still && !working && idleWork) {
            working = true;
            if (!(idleWork = options.idleWork())) ReturnFreeMemory();
        }
        auto worked = Clock::now();
        double at = std::chrono::duration<double>(worked - start).count();
        stalls.Frame(world.activeSceneName(), std::chrono::duration<double>(worked - now).count(),
                     at);
        rates.Frame(world.activeSceneName(), drawn, at);
        if (loading) continue;
        // The target frame rate, never faster. A still picture waits for input or for the next
        // timed thing, waking at least every kIdleTick so that game time keeps pace; one that
        // moves within a pixel (nothing to draw yet) keeps the frame rate.
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        double wait = 1.0 / fps;
        if (!drawn && !working && !output->moving())
            wait = std::max(wait, std::min(world.SecondsUntilDue(), kIdleTick));
        auto span = [](double seconds) {
            return std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(seconds));
        };
        if (wait <= 1.0 / fps) {
            // The next frame on the cadence, or a frame from now when this one fell behind it;
            // input waits for that frame, as it does while drawing.
            nextFrame += span(wait);
            if (nextFrame < now) nextFrame = now + span(wait);
            std::this_thread::sleep_until(nextFrame);
        } else {
            // A still picture wakes at input, or at the wait's end in whole milliseconds rounded
            // up: a little late, never early.
            auto left =
                std::chrono::ceil<std::chrono::milliseconds>(now + span(wait) - Clock::now());
            if (left.count() > 0) SDL_WaitEventTimeout(nullptr, int(left.count()));
            nextFrame = now;
        }
    }
    rates.Finish(std::chrono::duration<double>(Clock::now() - start).count());
    SDL_StopTextInput();
    return 0;
}

}  // namespace engine
