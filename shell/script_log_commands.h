#pragma once

namespace engine {
class ScriptCommands;
}

namespace hexapop {

// Script checks on the log: "expectlog TEXT" fails unless some line of the log ring is exactly
// TEXT; "expectnolog TEXT" fails when some line contains TEXT. And "webwait": waits (up to 30 s
// of real time) until no web request is running, then runs two frames so that the routine
// waiting for it resumes.
void RegisterLogScriptCommands(engine::ScriptCommands& commands);

}  // namespace hexapop
