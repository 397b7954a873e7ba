/*
 * Wraps SDL's run-time library loading, holding at most one library at a time and keeping its name
 * for error messages.
 */
#include "platform/core/shared_library.h"

#include <SDL_loadso.h>

namespace engine {

bool SharedLibrary::Open(const char* file, std::string& error) {
    // Releases the previous library first, so a failed open leaves nothing loaded.
    Close();
    handle_ = SDL_LoadObject(file);
    if (handle_ == nullptr) {
        error = std::string("cannot load ") + file + ": " + SDL_GetError();
        return false;
    }
    file_ = file;
    return true;
}

void* SharedLibrary::Lookup(const char* name) const {
    return handle_ == nullptr ? nullptr : SDL_LoadFunction(handle_, name);
}

void SharedLibrary::Close() {
    if (handle_ != nullptr) SDL_UnloadObject(handle_);
    handle_ = nullptr;
    file_.clear();
}

}  // namespace engine
