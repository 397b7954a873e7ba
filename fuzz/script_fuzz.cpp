// The automation script parser on any text, with every command the game registers: it parses
// or names a bad line, and never throws or aborts. Nothing is run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/runtime/script.h"
#include "shell/game_app.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::ScriptCommands* commands = [] {
        engine::Log::SetEchoToStderr(false);
        static engine::World world;
        static engine::ScriptCommands registry;
        hexapop::InstallGame(world, registry, hexapop::GameOptions{});
        return &registry;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = commands->Parse(text);
    if (auto* error = std::get_if<engine::ScriptCommands::ParseError>(&parsed))
        if (error->line < 1 || error->message.empty()) std::abort();
    return 0;
}
