#pragma once

#include <cstdlib>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/log.h"

namespace hexapop {

// The static instance handle of a scene service (`GameBoard::Instance`, `Topbar::Ins` ...):
// set when the component wakes, cleared when it is destroyed. A second live instance is a
// wiring fault, so it stops the program instead of silently taking over.
template <class T>
void RegisterService(engine::Ref<T>& slot, T* self, const char* name) {
    if (slot && slot.get() != self) {
        engine::Log::Error(std::string(name) + ": a second instance was created");
        std::abort();
    }
    slot = self;
}

template <class T>
void UnregisterService(engine::Ref<T>& slot, T* self) {
    if (slot.Raw() == self) slot.reset();
}

}  // namespace hexapop
