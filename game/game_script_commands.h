#pragma once

namespace engine {
class ScriptCommands;
}

namespace hexapop {

// Adds the game scene's automation settings, for tests and bug reports that need one rule of
// the game out of the way to reach another:
//   set dangerLine true|false  switches the danger line of the running game on or off (a game
//                              that runs into the descent's own end instead);
//   set descent true|false     starts or halts the field's descent in the running game, as the
//                              danger line does (the Time Rush clock can then run out).
// Both act once, on the game scene running when the line is reached; a new scene starts with the
// game's own rules.
void RegisterGameScriptCommands(engine::ScriptCommands& commands);

}  // namespace hexapop
