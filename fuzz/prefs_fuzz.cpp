// The preference file on any content: loading never crashes or hangs; a file it accepts is
// written back and reads back with the same values; a file it refuses is set aside whole.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/file_preference_backend.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder();
void RemoveFolder();

// The folder lives as long as the process (removed at exit), so it is never destroyed first.
const fs::path& Folder() {
    static const fs::path* folder = [] {
        // Every save syncs the file: memory-backed /dev/shm keeps that cheap where it exists.
        // ./run fuzz names a scratch folder of its own, which it removes (libFuzzer's exits
        // skip the removal at exit).
        const char* scratch = std::getenv("HEXAPOP_FUZZ_SCRATCH");
        fs::path base = scratch && *scratch            ? fs::path(scratch)
                        : fs::is_directory("/dev/shm") ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
        auto* f = new fs::path(base / ("hexapop-prefs-fuzz-" + std::to_string(getpid())));
        fs::create_directories(*f);
        engine::Log::SetEchoToStderr(false);
        std::atexit(RemoveFolder);
        return f;
    }();
    return *folder;
}

void RemoveFolder() {
    std::error_code ec;
    fs::remove_all(Folder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "prefs.json";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Folder(), ec)) fs::remove_all(e.path(), ec);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::FilePreferenceBackend backend(file);
    engine::PreferenceValues values = backend.LoadAll();
    bool setAside = fs::exists(Folder() / "prefs.json.corrupt-1");
    if (setAside != !fs::exists(file)) std::abort();  // moved aside whole, or kept in place
    if (setAside && !values.empty()) std::abort();

    std::string error;
    if (!backend.SaveAll(values, error)) {
        // Only a file over the size limit may fail to save, and then it keeps the old file.
        if (engine::FilePreferenceBackend::Serialise(values).size() <=
            engine::FilePreferenceBackend::kMaxBytes)
            std::abort();
        return 0;
    }
    engine::FilePreferenceBackend again(file);
    if (again.LoadAll() != values) std::abort();
    return 0;
}
