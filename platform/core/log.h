#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: every line goes to stderr (unless muted) and into an in-memory ring that the
// state dump shows. Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // The most recent lines, oldest first, at most `count` of them, each as "[level] message".
    static std::vector<std::string> Recent(std::size_t count = 200);
    // Lines of the ring that are exactly `message` (whatever their level), for tests.
    static std::size_t Count(std::string_view message);
    static void Clear();
    // Stops lines reaching stderr (tests and benchmarks that log a lot).
    static void SetEchoToStderr(bool echo);

    static constexpr std::size_t kRingSize = 1000;
};

}  // namespace engine
