#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One line of an automation script: the command word and its arguments split on spaces; `rest`
// is everything after the command word (for `type TEXT` and names with spaces).
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
    std::string rest;
    // `repeat` and `end`: the index (in the parsed script) of the line that closes or opens it.
    std::size_t partner = 0;
};

// What running a command asks of the runner.
enum class ScriptFlow { Continue, Quit, Fail, Error };

// Services a command can use while it runs.
class ScriptContext {
public:
    virtual ~ScriptContext() = default;
    virtual void StepFrame() = 0;
    virtual nlohmann::json Dump() = 0;
    // `width` > 0 shrinks the picture to that many pixels across (the height in proportion).
    virtual bool Screenshot(const std::string& path, int width) = 0;
    // Where to tap an object named `name`, in screen pixels (active UI element or collider).
    virtual std::optional<std::pair<float, float>> LocateClickable(const std::string& name) = 0;
    // Message printed for a Fail/Error result.
    std::string message;
};

// A script command: checks its arguments when the script is parsed (returns an error text or
// nothing) and runs later.
struct ScriptCommand {
    std::function<std::optional<std::string>(const ScriptLine&)> validate;
    std::function<ScriptFlow(const ScriptLine&, ScriptContext&)> run;
};

// Handler of `set NAME VALUE` for one name (or a prefix ending in '.').
struct ScriptSetting {
    std::function<std::optional<std::string>(const std::string& value)> validate;
    std::function<void(const std::string& name, const std::string& value)> apply;
};

// The automation interface: a registry of commands (the platform's own plus those other layers
// add, such as `aim`), a parser that checks a whole script before anything runs, and a runner.
class ScriptCommands {
public:
    ScriptCommands();  // registers the built-in commands
    void Register(const std::string& name, ScriptCommand command);
    void RegisterSetting(const std::string& nameOrPrefix, ScriptSetting setting);

    // Parses and validates every line; on the first bad line returns its number and a message.
    struct ParseError {
        int line;
        std::string message;
    };
    std::variant<std::vector<ScriptLine>, ParseError> Parse(const std::string& text) const;

    // Runs parsed lines. Returns the process exit code: 0 at the end or on quit, 1 when an
    // expectation fails, 2 on a run-time script error.
    int Run(const std::vector<ScriptLine>& lines, ScriptContext& context) const;
    // Told of each command just before it runs (a run recorder keeps those that change state).
    std::function<void(const ScriptLine&)> onRun;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // `repeat N ... end` runs its lines N times, 0 <= N <= kMaxRepeat; blocks nest.
    static constexpr long long kMaxRepeat = 100000;

private:
    const ScriptSetting* FindSetting(const std::string& name) const;
    std::map<std::string, ScriptCommand> commands_;
    std::map<std::string, ScriptSetting> settings_;
};

// Parses a number argument strictly (the whole text must be the number; finite, and for
// integers within the range of long long).
std::optional<double> ParseNumber(const std::string& text);
std::optional<long long> ParseInteger(const std::string& text);
// The same, and within [low, high].
std::optional<double> ParseNumberIn(const std::string& text, double low, double high);
std::optional<long long> ParseIntegerIn(const std::string& text, long long low, long long high);

// The longest run one `frames` or `seconds` line may ask for: 24 hours of frames.
inline constexpr long long kMaxScriptFrames = 24LL * 60 * 60 * 60;
// Screen coordinates a pointer command takes, in pixels either way from the origin.
inline constexpr double kMaxScriptPixels = 100000.0;

}  // namespace engine
