/*
 * Keeps the log in one process-wide state: a mutex, a ring of entries and the echo flag. The calls
 * below hold the mutex for their whole run, so the ring and stderr get lines in the same order and
 * a reader never meets a half-made change.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogEntry {
    LogLevel level;
    std::string text;
};

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> ring;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation already finds it ready.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The view need not end in a zero byte, so its length is passed as the precision.
    if (s.echo)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    s.ring.push_back({level, std::string(message)});
    if (s.ring.size() > kRingSize) s.ring.pop_front();
}

std::vector<std::string> Log::Recent(std::size_t count) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> out;
    // Comparing first keeps the unsigned subtraction from wrapping: 1000 entries and a count of
    // 200 start at 800, while 50 entries start at 0.
    std::size_t start = s.ring.size() > count ? s.ring.size() - count : 0;
    for (std::size_t i = start; i < s.ring.size(); ++i)
        out.push_back(std::string("[") + LevelName(s.ring[i].level) + "] " + s.ring[i].text);
    return out;
}

std::size_t Log::Count(std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const auto& e : s.ring)
        if (e.text == message) ++n;
    return n;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.ring.clear();
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
