/*
 * Starts the fade-out at scene start, if a Transition exists.
 */
#include "shell/startup/scene_reveal.h"

#include "game/transition.h"

namespace hexapop {

void SceneReveal::Start() {
    if (Transition* t = Transition::Ins.get()) t->Fadeout();
}

}  // namespace hexapop
