/*
 * Records a run as a list of frame times plus events tagged with a frame number, and plays it back
 * through the same input calls. RunRecorder listens to the world's input and is told of each step
 * by BeginStep and EndStep; Write puts it all in one JSON file. RunReplayer::Load checks such a
 * file in full before handing it over, and NextFrame feeds the events due and returns the time to
 * step by. The frame number ties the two halves together, so both must count alike.
 */
#include "platform/runtime/run_record.h"

#include <fstream>

#include "platform/app/application.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/world.h"

namespace engine {
namespace {

constexpr const char* kFormat = "hexapop-recording";
// Load refuses any other number, so raise it when the meaning of the file's contents changes.
constexpr int kVersion = 1;
// Script commands that change the game other than through input; the rest either feed input
// (recorded as events), step frames (recorded as frames) or only look.
const std::set<std::string> kStateCommands = {"set", "setball", "setrow", "setlauncher", "adclose"};

const char* KindName(InputEvent::Kind kind) {
    switch (kind) {
        case InputEvent::Kind::Move:
            return "move";
        case InputEvent::Kind::Down:
            return "down";
        case InputEvent::Kind::Up:
            return "up";
        case InputEvent::Kind::KeyDown:
            return "keydown";
        case InputEvent::Kind::KeyUp:
            return "keyup";
        case InputEvent::Kind::Text:
            return "text";
    }
    return "?";
}

}  // namespace

RunRecorder::RunRecorder(World& world) : world_(world) {
    // The size to compare with later: only a change from it becomes an event.
    width_ = Screen::width();
    height_ = Screen::height();
    // The observer holds this recorder's address, so the recorder must stay where it is until its
    // destructor takes the observer away.
    world_.input().SetObserver([this](const InputEvent& e) {
        nlohmann::json event = {{"kind", KindName(e.kind)}};
        if (e.kind == InputEvent::Kind::Move || e.kind == InputEvent::Kind::Down ||
            e.kind == InputEvent::Kind::Up) {
            event["x"] = e.position.x;
            event["y"] = e.position.y;
        } else {
            event["text"] = e.text;
        }
        Add(std::move(event));
    });
}

RunRecorder::~RunRecorder() {
    world_.input().SetObserver(nullptr);
}

// Frames count from 0. After 5 finished steps, an event that comes between steps is tagged 5, the
// frame about to run, while one that comes during frame 5 is tagged 6.
void RunRecorder::Add(nlohmann::json event) {
    // An event fed while a frame runs (the bot's, a script's) is read by the next frame.
    event["frame"] = steps_ + (inStep_ ? 1 : 0);
    events_.push_back(std::move(event));
}

void RunRecorder::BeginStep() {
    // Done before inStep_ is set, so that the new size is tagged with the frame about to run and
    // not the one after it.
    if (Screen::width() != width_ || Screen::height() != height_) {
        width_ = Screen::width();
        height_ = Screen::height();
        Add({{"kind", "size"}, {"w", width_}, {"h", height_}});
    }
    inStep_ = true;
}

void RunRecorder::EndStep(float dt) {
    inStep_ = false;
    frames_.push_back(dt);
    // Moves together with frames_, so steps_ is also the index of the next frame time.
    ++steps_;
}

void RunRecorder::Focus(bool focused) {
    Add({{"kind", "focus"}, {"focused", focused}});
}

void RunRecorder::Command(const std::string& command, const std::string& rest) {
    // The name and the rest are joined by a space, and NextFrame cuts at the first space to find
    // the name again.
    if (kStateCommands.count(command)) Add({{"kind", "command"}, {"text", command + " " + rest}});
}

bool RunRecorder::Write(const std::string& path, const nlohmann::json& end) const {
    nlohmann::json out = {{"format", kFormat}, {"version", kVersion}, {"setup", setup},
                          {"frames", frames_}, {"events", events_},   {"end", end}};
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << out.dump() << "\n";
    return bool(file);
}

std::optional<RunReplayer> RunReplayer::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next test.
    nlohmann::json in = nlohmann::json::parse(file, nullptr, false);
    if (!in.is_object() || in.value("format", "") != kFormat) {
        error = path + " is not a HexaPop recording";
        return std::nullopt;
    }
    if (in.value("version", 0) != kVersion) {
        error = path + " is a recording of another version";
        return std::nullopt;
    }
    RunReplayer r;
    try {
        r.setup_ = in.at("setup");
        r.end_ = in.value("end", nlohmann::json::object());
        r.events_ = in.at("events");
        for (const auto& dt : in.at("frames")) {
            float v = dt.get<float>();
            // Written as a negation so that a NaN, which fails both comparisons, is refused too.
            if (!(v >= 0 && v <= 10)) throw std::runtime_error("a frame time out of range");
            r.frames_.push_back(v);
        }
        std::int64_t last = 0;
        for (const auto& e : r.events_) {
            std::int64_t f = e.at("frame").get<std::int64_t>();
            // NextFrame only moves forward through the events, so they must be sorted. Several may
            // share a frame: 0, 2, 2 passes, while 3, 2 is refused, as is a negative first number.
            if (f < last) throw std::runtime_error("events out of order");
            last = f;
            (void)e.at("kind").get<std::string>();
        }
    } catch (const std::exception& ex) {
        error = path + ": " + ex.what();
        return std::nullopt;
    }
    return r;
}

float RunReplayer::NextFrame(const std::function<void(const std::string&)>& runCommand) {
    const auto frame = static_cast<std::int64_t>(next_);
    // Feeds every event up to and including this frame before the frame is stepped. The plain
    // lookups of "frame" and "kind" rely on Load having found both in each event.
    for (; event_ < events_.size() && events_[event_]["frame"].get<std::int64_t>() <= frame;
         ++event_) {
        const nlohmann::json& e = events_[event_];
        const std::string kind = e["kind"].get<std::string>();
        auto at = [&] { return Vec2{e.value("x", 0.0f), e.value("y", 0.0f)}; };
        const std::string text = e.value("text", "");
        if (kind == "move") {
            Input::FeedPointerMove(at());
        } else if (kind == "down") {
            Input::FeedPointerDown(at());
        } else if (kind == "up") {
            Input::FeedPointerUp(at());
        } else if (kind == "keydown") {
            Input::FeedKeyDown(text);
        } else if (kind == "keyup") {
            Input::FeedKeyUp(text);
        } else if (kind == "text") {
            Input::FeedText(text);
        } else if (kind == "size") {
            Screen::SetSize(e.value("w", Screen::width()), e.value("h", Screen::height()));
        } else if (kind == "focus") {
            bool f = e.value("focused", true);
            // Tells the world only of a real change, as the desktop loop does for a live window.
            if (f != Application::focused()) {
                Application::SetFocused(f);
                if (World* w = World::Current()) w->NotifyFocus(f);
            }
        } else if (kind == "command" && runCommand) {
            // Only the commands a recorder keeps: a recording from elsewhere never gets to write
            // files (`dump`, `screenshot`) or run anything else.
            if (kStateCommands.count(text.substr(0, text.find(' ')))) runCommand(text);
        }
    }
    // Advances by one frame a call, so call it exactly once before each step; once the recording
    // is done it returns 0 and stays put.
    return done() ? 0.0f : frames_[next_++];
}

nlohmann::json EndState(const nlohmann::json& dump) {
    nlohmann::json out = nlohmann::json::object();
    // A section that the dump lacks is left out, not set to null; the test is needed because a
    // constant JSON object must not be indexed by a missing key.
    for (const char* key : {"scene", "board", "prefs"})
        if (dump.contains(key)) out[key] = dump[key];
    return out;
}

}  // namespace engine
