#pragma once

#include <string>
#include <vector>

namespace hexapop {

class ManagerController;

// The rules that hold between shots in every game, checked from outside the board (the soak
// tests and the player bot call it once a shot has come to rest): every ball object is in the
// grid, in the launcher, in flight or falling; the grid cells and the ball records agree, rows
// are straight and evenly spaced; every grid ball hangs from row 0; and the colour census lets
// the launcher offer only colours that can be matched. One line per problem; none when sound.
std::vector<std::string> CheckBoardInvariants(ManagerController& board);

}  // namespace hexapop
