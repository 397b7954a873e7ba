#pragma once

namespace hexapop {

// The player's display switches, stored in the preferences and offered on both home screens:
// the aim guide ("AimGuide": on unless 0) and a symbol on every ball for colour-blind players
// ("Symbols": on only when 1).
bool IsAimGuideOn();
void SetAimGuide(bool on);
bool IsSymbolsOn();
// Stores the switch and has the balls painted with or without symbols from the next scene on.
void SetSymbols(bool on);
// Paints the balls as the stored switch says: at start-up.
void ApplyStoredSymbols();

}  // namespace hexapop
