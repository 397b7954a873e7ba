// HexaPop: command line, backend choice and the main loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/asset_folder.h"
#include "app/command_line.h"
#include "app/run_recording.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/gfx/png_writer.h"
#include "platform/prefs/file_preference_backend.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_path.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/runtime/compose_cache.h"
#include "platform/runtime/host.h"
#include "platform/runtime/run_record.h"
#include "platform/runtime/script.h"
#include "platform/runtime/session_bus.h"
#include "platform/runtime/window_output.h"
#include "platform/web/web_request.h"
#include "shell/art/app_icon.h"
#include "shell/art/art_disk_cache.h"
#include "shell/art/game_assets.h"
#include "shell/game_app.h"
#include "shell/scenes/game_scene.h"

namespace {

// Reads a whole script into `text`; "-" reads standard input to its end. Only a file that cannot
// be opened gives false, with `text` untouched; an empty file is a valid, empty script.
bool ReadScript(const std::string& file, std::string& text) {
    std::stringstream ss;
    if (file == "-") {
        ss << std::cin.rdbuf();
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        ss << in.rdbuf();
    }
    text = ss.str();
    return true;
}

// What a recorded command (a `set` switch, a fixture) runs in during a replay: it steps nothing.
class ReplayContext : public engine::ScriptContext {
public:
    void StepFrame() override {}
    nlohmann::json Dump() override { return {}; }
    bool Screenshot(const std::string&, int) override { return false; }
    std::optional<std::pair<float, float>> LocateClickable(const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace

// Runs in stages: options that print or paint and stop, replay set-up, path and display checks,
// installing the game, checking script and scene, opening preferences, then the run and its final
// writes. Refused input, such as a bad option, script or scene, returns 2. A missing display, an
// output that cannot be written or a replay that ends differently returns 1; otherwise the run's
// own code is returned.
int main(int argc, char** argv) {
    std::string error;
    auto cl = hexapop::ParseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "hexapop: %s\n%s", error.c_str(), hexapop::UsageText());
        return 2;
    }
    if (cl->help) {
        std::fputs(hexapop::UsageText(), stdout);
        return 0;
    }
    if (cl->version) {
        std::fputs(hexapop::VersionText(), stdout);
        return 0;
    }
    if (!cl->iconFile.empty()) {
        if (!engine::WritePng(hexapop::art::PaintAppIcon(cl->iconSize), cl->iconFile)) {
            std::fprintf(stderr, "hexapop: cannot write %s\n", cl->iconFile.c_str());
            return 1;
        }
        return 0;
    }
    // Before any thread starts: it sets the environment.
    engine::SkipSessionBusLaunch();
    // A replay plays with the recording's seed, screen and set-up.
    std::optional<engine::RunReplayer> replay;
    hexapop::GameOptions options;
    if (!cl->replayFile.empty()) {
        replay = engine::RunReplayer::Load(cl->replayFile, error);
        // The lines below read the seed, sizes and paths from `cl` and build on `options`, so the
        // recording's set-up has to be applied before them. The || keeps an empty `replay` from
        // being dereferenced.
        if (!replay || !hexapop::ApplyRecordingSetup(replay->setup(), *cl, options, error)) {
            std::fprintf(stderr, "hexapop: %s\n", error.c_str());
            return 2;
        }
    }
    std::filesystem::path prefsPath = cl->prefsFile.empty() ? engine::DefaultPreferencePath()
                                                            : std::filesystem::path(cl->prefsFile);
    std::filesystem::path assets = hexapop::FindAssetsFolder(cl->assetsDir);
    // Stops ahead of the preference file check, so it can print even a path that the check would
    // refuse.
    if (cl->where) {
        std::printf("assets: %s\nprefs: %s\n", std::filesystem::absolute(assets).c_str(),
                    std::filesystem::absolute(prefsPath).c_str());
        return 0;
    }
    // A folder, a pipe or a device is never read, renamed or replaced as the preference file.
    if (std::string kind = engine::FilePreferenceBackend::CheckPath(prefsPath); !kind.empty()) {
        std::fprintf(stderr, "hexapop: the preference file %s %s; give --prefs a regular file\n",
                     prefsPath.c_str(), kind.c_str());
        return 2;
    }

    // Tested before any art is prepared or the game installed, so a desktop run without a display
    // ends early with its reason.
    if (!cl->headless && !engine::WindowOutput::DisplayNamed(error)) {
        std::fprintf(stderr, "hexapop: %s\n", error.c_str());
        return 1;
    }

    if (!cl->headless) {
        // Art at the window's scale, kept in the user's cache between runs.
        int ww = cl->sizeGiven ? cl->width : 540, wh = cl->sizeGiven ? cl->height : 960;
        // The smaller ratio to the 1080x1920 layout wins, so the art suits the tighter side: the
        // default 540x960 gives 0.5, and 1080x960 gives min(1.0, 0.5) = 0.5. The recorder's set-up
        // below uses the same formula, so the two must change together.
        hexapop::SetArtScale(std::min(float(ww) / 1080.0f, float(wh) / 1920.0f));
        if (auto root = hexapop::DefaultArtCacheRoot(); !root.empty()) {
            hexapop::KeepPaintedArtIn(root);
            // Before any thread starts: it sets the environment.
            engine::CacheComposeTableIn(root / "compose");
        }
        // The sounds and the music are made on a worker while the window opens.
        hexapop::PrepareSoundsAhead();
    }

    engine::ScriptCommands commands;
    engine::World world;
    options.startScene = cl->scene;
    options.seed = cl->seed;
    // A recording already carries the run's input; a bot playing during the replay would add its
    // own on top.
    options.autoplay = cl->autoplay && !replay;
    if (!cl->home.empty()) {
        hexapop::HomeFrontEnd home{};
        hexapop::ParseHomeFrontEnd(cl->home, home);
        options.home = home;
    }
    if (!cl->giftcodeUrl.empty()) options.giftcodeUrl = cl->giftcodeUrl;
    if (!cl->caFile.empty()) {
        // The current settings are read, changed in one field and stored back, so the other web
        // settings keep their values.
        engine::WebSettings web = engine::WebRequest::Settings();
        web.caFile = cl->caFile;
        engine::WebRequest::SetSettings(web);
    }
    // In a replay these three stay as they stand after ApplyRecordingSetup. Taking them from this
    // command line could change the run: a headless recording watched in a window would get
    // howToOnFirstStart true where the recorded run had false.
    if (!replay) {
        options.debugKeys = cl->headless || cl->debugKeys;
        options.howToOnFirstStart = !cl->headless;
        options.desktopAds = !cl->headless && !cl->adsDemo;
    }
    // Set for replays too, because it follows how this process runs, not how the recording was
    // made.
    options.artAhead = !cl->headless;
    // Both `commands` and `world` are handed over here, so parsing the script and looking up the
    // scene have to come afterwards.
    hexapop::InstallGame(world, commands, options);

    // A script is checked whole before anything runs or is stored.
    std::vector<engine::ScriptLine> script;
    if (cl->headless && !cl->scriptFile.empty()) {
        std::string text;
        if (!ReadScript(cl->scriptFile, text)) {
            std::fprintf(stderr, "hexapop: cannot read script %s\n", cl->scriptFile.c_str());
            return 2;
        }
        // One bad line anywhere refuses the whole script, with its line number, before the
        // preference store is opened.
        auto parsed = commands.Parse(text);
        if (auto* err = std::get_if<engine::ScriptCommands::ParseError>(&parsed)) {
            std::fprintf(stderr, "script line %d: %s\n", err->line, err->message.c_str());
            return 2;
        }
        script = std::get<std::vector<engine::ScriptLine>>(std::move(parsed));
    }
    if (!cl->scene.empty() && !world.HasScene(cl->scene)) {
        std::fprintf(stderr, "hexapop: unknown scene %s\n", cl->scene.c_str());
        return 2;
    }

    // A replay writes preferences only into a file named with --prefs, never the player's own.
    std::unique_ptr<engine::PreferenceBackend> backend;
    if (replay && cl->prefsFile.empty()) {
        backend = std::make_unique<engine::MemoryPreferenceBackend>();
    } else {
        backend = std::make_unique<engine::FilePreferenceBackend>(prefsPath);
    }
    engine::PreferenceStore store(std::move(backend));
    if (replay)
        hexapop::RestorePreferences(store, replay->setup().value("prefs", nlohmann::json()));
    // This hands out the address of a local, so the store has to outlive every use of PlayerPrefs;
    // it lasts until main returns. Recorded preferences are restored first, so the game never sees
    // the store without them.
    engine::PlayerPrefs::Install(&store);
    engine::Resources::SetRoot(assets);
    engine::Random::Seed(cl->seed);
    world.AddDumpSection("prefs", [&store] { return store.AsJson(); });
    world.AddDumpSection("log", [] { return nlohmann::json(engine::Log::Recent(200)); });

    if (cl->headless) {
        // The last argument, 0, keeps a driver already named in the environment. The variables
        // must be set before SDL opens video or audio, since it chooses its drivers then.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // With no flags, this starts neither video nor audio.
    SDL_Init(0);
    engine::HostOptions host;
    host.width = cl->width;
    host.height = cl->height;
    host.sizeGiven = cl->sizeGiven;
    // Once everything is made, the pictures a game's first frame would stop to resample.
    host.idleWork = [] {
        // True means an asset was prepared and there may be more, so the backgrounds are requested
        // only on a call that finds none left. False then reports that no work remains.
        if (hexapop::PrepareNextAsset()) return true;
        hexapop::RequestGameBackgroundsAhead();
        return false;
    };
    host.renderer =
        engine::ParseRendererChoice(cl->renderer).value_or(engine::RendererChoice::Auto);
    engine::Screen::SetSize(cl->width, cl->height);

    std::optional<engine::RunRecorder> recorder;
    if (!cl->recordFile.empty()) {
        recorder.emplace(world);
        int ww = cl->sizeGiven ? cl->width : 540, wh = cl->sizeGiven ? cl->height : 960;
        recorder->setup = hexapop::RecordingSetup(
            *cl, options, std::min(float(ww) / 1080.0f, float(wh) / 1920.0f));
        // The snapshot is taken before StartGame, so it holds the preferences the run begins with.
        // A replay reads them back under the same "prefs" key.
        recorder->setup["prefs"] = store.AsJson();
        // Each script line that runs goes into the recording, where a replay gets it back through
        // host.runCommand.
        commands.onRun = [&recorder](const engine::ScriptLine& l) {
            recorder->Command(l.command, l.rest);
        };
        // The pointer aims inside the optional, so `recorder` must not be reset or filled again
        // while the host is in use.
        host.recorder = &*recorder;
    }
    bool replayDiffers = false;
    if (replay) {
        host.replayer = &*replay;
        // Recorded commands go through the same parser as a script, but with a context that steps
        // no frames, since the replay itself supplies them. A line that does not parse runs
        // nothing.
        host.runCommand = [&commands](const std::string& line) {
            auto parsed = commands.Parse(line);
            if (auto* lines = std::get_if<std::vector<engine::ScriptLine>>(&parsed)) {
                ReplayContext ctx;
                commands.Run(*lines, ctx);
            }
        };
        host.afterReplay = [&world, &replay, &replayDiffers] {
            // Only the keys in the recording are compared, so a section found just in the new end
            // state is no difference. A recorded key that is missing now reads as null and counts
            // as one, unless null was recorded. The loop goes on after a mismatch, so each
            // differing key gets its own message.
            const nlohmann::json& want = replay->end();
            nlohmann::json got = engine::EndState(world.Dump());
            for (const auto& [key, value] : want.items())
                if (got.value(key, nlohmann::json()) != value) {
                    std::fprintf(stderr,
                                 "hexapop: after the replay, '%s' differs from the "
                                 "recording's end\n",
                                 key.c_str());
                    replayDiffers = true;
                }
            if (!replayDiffers)
                std::fprintf(stderr,
                             "hexapop: replayed %zu frames; the end state matches the "
                             "recording\n",
                             replay->frames());
        };
    }

    // The game starts only after the preferences, assets root, random seed and any recorder are in
    // place, since its first steps may depend on them.
    hexapop::StartGame(world, options);
    // Between frames the store decides when a write is due; the Flush after the run saves what is
    // still waiting.
    auto afterFrame = [&store] { store.FlushWhenDue(); };
    // Only the headless run receives the script and its commands, which is why the parser ties
    // --script to --headless.
    int code = cl->headless ? engine::RunHeadless(world, commands, script, host, afterFrame)
                            : engine::RunDesktop(world, host, afterFrame);
    store.Flush();
    hexapop::StopArtAhead();
    if (recorder) {
        // The end state is reduced by the same EndState call that afterReplay uses, so that a
        // recording and its replay can be compared.
        if (!recorder->Write(cl->recordFile, engine::EndState(world.Dump()))) {
            std::fprintf(stderr, "hexapop: cannot write the recording %s\n",
                         cl->recordFile.c_str());
            // A failed write only turns success into 1; a non-zero code from the run itself is
            // kept, as it is for a replay that differs.
            if (code == 0) code = 1;
        }
    }
    if (replayDiffers && code == 0) code = 1;
    // A request still running (a panel left while waiting) is abandoned; let its worker finish.
    engine::WebRequest::WaitForAll(std::chrono::milliseconds(2000));
    SDL_Quit();
    return code;
}
