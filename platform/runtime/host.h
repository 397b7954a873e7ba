#pragma once

#include <functional>
#include <string>

#include "platform/runtime/script.h"
#include "platform/runtime/window_output.h"

namespace engine {

class World;
struct Image;
class RunRecorder;
class RunReplayer;

// How the program was asked to run.
struct HostOptions {
    int width = 1080, height = 1920;  // headless screen, or the desktop window's pixels
    bool sizeGiven = false;
    RendererChoice renderer = RendererChoice::Auto;  // desktop only
    // Desktop: work done a piece at a time while the window is still (painting art ahead of
    // need); returns false once nothing is left.
    std::function<bool()> idleWork;
    std::string scriptText;  // headless: the whole script
    // Set while recording (--record): told of every frame; input reaches it from the world.
    RunRecorder* recorder = nullptr;
    // Set to play a recording back (--replay): it gives every frame's time and input; the
    // desktop then takes no input of its own and closes when the recording ends, the headless
    // runner runs the script after it. Recorded commands go to `runCommand`.
    RunReplayer* replayer = nullptr;
    std::function<void(const std::string&)> runCommand;
    // Called once the replay has ended (before the headless script runs).
    std::function<void()> afterReplay;
};

// Runs a world with no window: each frame steps 1/60 s; screenshots use SDL's software renderer
// on a surface. Returns the process exit code (see ScriptCommands::Run). `afterFrame` runs after
// every frame (preference flush and the like).
int RunHeadless(World& world, const ScriptCommands& commands, const std::vector<ScriptLine>& script,
                const HostOptions& options, const std::function<void()>& afterFrame);

// Runs a world in an SDL window until it is closed or the game quits. Returns the exit code.
int RunDesktop(World& world, const HostOptions& options, const std::function<void()>& afterFrame);

// Renders the world once on a software renderer of the screen's size: the frame as a person
// would see it. Empty if it cannot.
Image CaptureFrame(World& world);
// CaptureFrame as a PNG file; a `width` between 1 and the screen's width shrinks it to that width
// (the height in proportion). False if it cannot be written.
bool WriteScreenshot(World& world, const std::string& path, int width = 0);

}  // namespace engine
