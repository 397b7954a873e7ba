#pragma once

#include <string>

namespace engine {

// A shared library opened at run time and its functions looked up by name, for dependencies
// that only some runs need: loading them when first used keeps them out of every start.
class SharedLibrary {
public:
    // Opens `file` (a run-time library name such as "libfoo.so.1"); false with the reason in
    // `error`.
    bool Open(const char* file, std::string& error);
    // Looks up the function `name` as `Fn`; false with the reason in `error`.
    template <typename Fn>
    bool Find(const char* name, Fn& out, std::string& error) const {
        out = reinterpret_cast<Fn>(Lookup(name));
        if (out == nullptr) error = file_ + " has no " + name;
        return out != nullptr;
    }
    // Unloads the library; only for one that none of its functions will be called from again.
    void Close();

private:
    void* Lookup(const char* name) const;

    void* handle_ = nullptr;
    std::string file_;
};

}  // namespace engine
