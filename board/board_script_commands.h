#pragma once

namespace engine {
class ScriptCommands;
}  // namespace engine

namespace hexapop {

// Adds the board's automation commands:
//   aim DEG    press the pointer 3 world units from the launcher along launcher angle DEG
//              (0 straight up, positive to the left) and hold it one frame;
//   shoot DEG  aim, then release the pointer, then one frame.
void RegisterBoardScriptCommands(engine::ScriptCommands& commands);

}  // namespace hexapop
