/*
 * Turns a relative asset name into the text of a file: LoadText checks the name's spelling, then
 * tries it under the shared root with each extension in turn. Nothing is cached, so a new root or
 * an edited file shows at the next load.
 */
#include "platform/resources/resources.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/core/log.h"

namespace engine {
namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = "assets";
    return root;
}

// True when `path` names something inside the root: relative, no "..", no NUL byte.
bool StaysInsideRoot(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    std::filesystem::path p(path);
    // On Windows "C:map" and "\map" are not absolute yet have a root path, and joining one to the
    // assets folder could replace that folder.
    if (p.is_absolute() || p.has_root_path()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadIfRegularFile(const std::filesystem::path& file) {
    std::error_code ec;
    // With `ec` a failed lookup gives false rather than throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        Log::Warning("Resources: could not open " + file.string());
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
    return RootPath();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!StaysInsideRoot(path)) {
        // With no NUL, find gives npos and the whole path is logged.
        Log::Warning("Resources: refused path outside the assets folder: \"" +
                     std::string(path.substr(0, path.find('\0'))) + "\"");
        return std::nullopt;
    }
    const std::filesystem::path base = RootPath() / std::filesystem::path(path);
    for (const char* extension : {".json", ".txt", ""}) {
        std::filesystem::path candidate = base;
        // Appends without a separator: "map3.json" is tried as "map3.json.json", "map3.json.txt",
        // then as itself.
        candidate += extension;
        if (auto text = ReadIfRegularFile(candidate)) return text;
    }
    return std::nullopt;
}

}  // namespace engine
