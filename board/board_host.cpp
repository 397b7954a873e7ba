/*
 * Creates the shared do-nothing host on first use, not per board.
 */
#include "board/board_host.h"

namespace hexapop {

BoardHost& BoardHost::Nobody() {
    static BoardHost nobody;
    return nobody;
}

}  // namespace hexapop
