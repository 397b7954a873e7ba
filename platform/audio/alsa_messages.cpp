#include "platform/audio/alsa_messages.h"

#include <string>

#include "platform/core/shared_library.h"

namespace engine {
namespace {

// The library's error handler: where each error would be printed.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void Ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaMessages() {
    // SDL has the library loaded already when it was built with it; this only finds it.
    SharedLibrary alsa;
    std::string error;
    SetErrorHandler set = nullptr;
    if (!alsa.Open("libasound.so.2", error) || !alsa.Find("snd_lib_error_set_handler", set, error))
        return;
    set(&Ignore);
    // Kept open: the handler is called from inside the library for as long as it is used.
}

}  // namespace engine
