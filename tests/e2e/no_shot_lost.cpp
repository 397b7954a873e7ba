// Random play through the headless runner: no shot is ever lost. For each seed, an Arcade game
// with the descent and the danger line held takes a few hundred shots at random angles; after
// each one the grid has gained the ball, or balls popped or fell for points, or the bird caught
// it, and no shot is still flying once the longest path the field allows has been flown.
//
//   e2e_no_shot_lost HEXAPOP ASSETS WORKDIR WxH SHOTS SEED...
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kMaxAim = 80;      // degrees either side of straight up
constexpr int kLowestKeptRow = 11;  // rows below are emptied before each shot

struct Run {
    std::string hexapop, assets, size;
    fs::path dir;
    std::uint64_t seed = 1;
};

// Runs the game on `script` and returns its exit code.
int RunGame(const Run& run, const fs::path& script) {
    std::vector<std::string> argv = {run.hexapop, "--headless",
                                     "--seed",    std::to_string(run.seed),
                                     "--size",    run.size,
                                     "--assets",  run.assets,
                                     "--prefs",   (run.dir / "prefs.json").string(),
                                     "--script",  script.string()};
    pid_t pid = fork();
    if (pid == 0) {
        std::FILE* log = std::fopen((run.dir / "game.log").c_str(), "w");
        if (log) {
            dup2(fileno(log), STDOUT_FILENO);
            dup2(fileno(log), STDERR_FILENO);
        }
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

int BallsInGrid(const json& dump) {
    int n = 0;
    for (const json& row : dump["board"]["Balls"])
        for (const json& id : row) n += id.get<int>() >= 0;
    return n;
}

int OneShots(const json& dump, const char* name) {
    const json& shots = dump["sounds"]["oneShots"];
    return shots.contains(name) ? shots[name].get<int>() : 0;
}

// The angles of the shots: a small fixed-seed generator, so that a failure names its shot.
std::vector<double> Angles(std::uint64_t seed, int count) {
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    std::vector<double> angles;
    for (int i = 0; i < count; ++i) {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        double u = static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
        angles.push_back(std::round((u * 2 - 1) * kMaxAim * 100) / 100);
    }
    return angles;
}

const char* kOpening =
    "seconds 1\n"
    "click BtnArcadeOnClick\n"
    "seconds 1.5\n"
    "set descent false\n"
    "set dangerLine false\n";

// One seed: returns the number of faults found (and prints each).
int PlaySeed(const Run& run, int shots) {
    fs::remove_all(run.dir);
    fs::create_directories(run.dir);

    // The field's height sets the longest path: from the launcher to the hidden row 0.
    fs::path probe = run.dir / "probe.script";
    std::ofstream(probe) << kOpening << "dump " << (run.dir / "probe.json").string() << "\n";
    if (RunGame(run, probe) != 0) {
        std::cerr << "seed " << run.seed << ": the opening did not run\n";
        return 1;
    }
    json start = ReadJson(run.dir / "probe.json");
    const json& board = start["board"];
    const int columns = board["NumColl"].get<int>();
    double topY = 0;
    for (const json& o : start["objects"])
        if (o["name"] == "Top") topY = o["position"][1].get<double>();
    const double rise =
        topY + board["BallHeight"].get<double>() - board["launcher"]["y"].get<double>();

    std::vector<double> angles = Angles(run.seed, shots);
    std::vector<int> frames;
    fs::path script = run.dir / "shots.script";
    {
        std::ofstream out(script);
        out << kOpening;
        for (int i = 0; i < shots; ++i) {
            for (int r = kLowestKeptRow + 1; r < static_cast<int>(board["Balls"].size()); ++r)
                for (int c = 0; c < columns; ++c) out << "setball " << r << ' ' << c << " -1\n";
            // The longest flight at this angle: straight up the field between the walls, in
            // frames of 1/60 s at 20 units a second, with two for the physics steps around it.
            double length = rise / std::cos(angles[i] * M_PI / 180);
            frames.push_back(static_cast<int>(std::ceil(length / 20 * 60)) + 2);
            out << "dump " << (run.dir / ("before" + std::to_string(i) + ".json")).string() << "\n"
                << "shoot " << angles[i] << "\n"
                << "frames " << frames.back() << "\n"
                << "dump " << (run.dir / ("after" + std::to_string(i) + ".json")).string() << "\n"
                << "seconds 0.5\n";
        }
    }
    if (int rc = RunGame(run, script); rc != 0) {
        std::cerr << "seed " << run.seed << ": the game exited " << rc << " (see "
                  << (run.dir / "game.log").string() << ")\n";
        return 1;
    }

    int faults = 0;
    for (int i = 0; i < shots; ++i) {
        json before = ReadJson(run.dir / ("before" + std::to_string(i) + ".json"));
        json after = ReadJson(run.dir / ("after" + std::to_string(i) + ".json"));
        std::string fault;
        if (!after["board"]["_isPlaying"].get<bool>())
            fault = "the game ended";
        else if (after["board"]["flying"].get<bool>() || after["board"]["IsMoving"].get<bool>())
            fault = "still flying after " + std::to_string(frames[static_cast<std::size_t>(i)]) +
                    " frames";
        else if (BallsInGrid(after) != BallsInGrid(before) + 1 &&
                 after["prefs"]["Score"].get<int>() <= before["prefs"]["Score"].get<int>() &&
                 OneShots(after, "whirleyHit") == OneShots(before, "whirleyHit"))
            fault = "lost: " + std::to_string(BallsInGrid(before)) + " balls before, " +
                    std::to_string(BallsInGrid(after)) + " after, no points, no bird";
        if (!fault.empty()) {
            ++faults;
            std::cerr << "seed " << run.seed << ", " << columns << " columns, shot " << i << " at "
                      << angles[static_cast<std::size_t>(i)] << " degrees: " << fault << "\n";
        }
    }
    if (faults == 0) fs::remove_all(run.dir);  // keep the evidence of a failure only
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::cerr << "usage: e2e_no_shot_lost HEXAPOP ASSETS WORKDIR WxH SHOTS SEED...\n";
        return 2;
    }
    // A bad number on the command line, an unreadable dump or a full disk ends the run with a
    // message rather than an uncaught exception.
    try {
        Run run{argv[1], argv[2], argv[4], {}, 1};
        const int shots = std::stoi(argv[5]);
        int faults = 0;
        for (int a = 6; a < argc; ++a) {
            run.seed = std::stoull(argv[a]);
            run.dir = fs::path(argv[3]) / ("seed" + std::to_string(run.seed));
            faults += PlaySeed(run, shots);
        }
        if (faults) std::cerr << faults << " faults\n";
        return faults ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "e2e_no_shot_lost: " << e.what() << "\n";
        return 2;
    }
}
