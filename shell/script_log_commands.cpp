/*
 * Adds three commands to the script runner that let a script check the log and wait for web
 * traffic. Each is registered as a pair: a check of the parsed line, which returns an error text
 * or nothing, and the action, which continues or fails with a message in the context.
 */
#include "shell/script_log_commands.h"

#include "platform/core/log.h"
#include "platform/runtime/script.h"
#include "platform/web/web_request.h"

namespace hexapop {
namespace {

// Without this check an empty text would make expectnolog fail on the first line, since an empty
// string is found in any string.
std::optional<std::string> NeedText(const engine::ScriptLine& l) {
    if (l.rest.empty()) return "'" + l.command + "' takes a text";
    return std::nullopt;
}

// A ring line without its "[level] " prefix.
std::string Message(const std::string& line) {
    // Cuts at the first "] " only, so "[info] [Ads] ready" gives "[Ads] ready" and the message's
    // own tag survives.
    std::size_t close = line.find("] ");
    return close == std::string::npos ? line : line.substr(close + 2);
}

}  // namespace

void RegisterLogScriptCommands(engine::ScriptCommands& commands) {
    commands.Register("expectlog",
                      {NeedText, [](const engine::ScriptLine& l, engine::ScriptContext& c) {
                           if (engine::Log::Count(l.rest) > 0) return engine::ScriptFlow::Continue;
                           c.message = "expectlog: no log line is exactly '" + l.rest + "'";
                           return engine::ScriptFlow::Fail;
                       }});
    commands.Register(
        "expectnolog",
        {NeedText, [](const engine::ScriptLine& l, engine::ScriptContext& c) {
             // Searches the message without its level, so the text "info" does not match merely
             // because a line was logged at that level. Lines that have left the ring are not
             // seen.
             for (const std::string& line : engine::Log::Recent(engine::Log::kRingSize))
                 if (Message(line).find(l.rest) != std::string::npos) {
                     c.message = "expectnolog: the log has '" + line + "'";
                     return engine::ScriptFlow::Fail;
                 }
             return engine::ScriptFlow::Continue;
         }});
    commands.Register("webwait",
                      {[](const engine::ScriptLine& l) -> std::optional<std::string> {
                           if (!l.args.empty()) return "'webwait' takes no arguments";
                           return std::nullopt;
                       },
                       [](const engine::ScriptLine&, engine::ScriptContext& c) {
                           // On a timeout the command fails before any frame is run.
                           if (!engine::WebRequest::WaitForAll(std::chrono::milliseconds(30'000))) {
                               c.message = "webwait: a web request is still running";
                               return engine::ScriptFlow::Fail;
                           }
                           c.StepFrame();
                           c.StepFrame();
                           return engine::ScriptFlow::Continue;
                       }});
}

}  // namespace hexapop
