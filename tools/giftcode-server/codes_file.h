#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace hexapop {

// What the server answers for one gift code. `http` other than 200 answers with that status and
// no body; `raw` answers with exactly that text instead of the JSON reply (both are for testing a
// client's failure paths).
struct CodeEntry {
    int status = 0;
    std::string message;
    // data.code; when absent, the submitted code for an accepted one and empty otherwise
    std::optional<std::string> code;
    int value = 0;
    int http = 200;
    std::optional<std::string> raw;
};

// Gift codes by their exact text.
using CodeTable = std::map<std::string, CodeEntry, std::less<>>;

// Reads a codes file: a JSON object whose keys are codes and whose values are objects with the
// optional keys "status", "message", "code", "value", "http" and "raw". Returns nothing and says
// why in `error` when the file cannot be read or a value has the wrong type.
std::optional<CodeTable> LoadCodes(const std::filesystem::path& path, std::string& error);
// The same from the file's text.
std::optional<CodeTable> ParseCodes(const std::string& text, std::string& error);

}  // namespace hexapop
