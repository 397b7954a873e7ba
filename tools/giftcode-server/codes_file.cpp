/*
 * Reads the gift codes file into a table from code to reply. LoadCodes takes in the whole file and
 * hands the text to ParseCodes, which checks the entries one by one through two small field
 * readers. The first bad entry rejects the whole file, so a caller gets a complete table or none.
 * Errors are built from the inside out: the reader names the field, ParseCodes adds the entry and
 * LoadCodes the path.
 */
#include "tools/giftcode-server/codes_file.h"

#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

namespace hexapop {

namespace {

// An absent key counts as success and leaves out as it was, so the default in CodeEntry stands. A
// null or 1.0 is an error, not an absence.
bool ReadInt(const nlohmann::json& entry, const char* key, int& out, std::string& error) {
    const auto found = entry.find(key);
    if (found == entry.end()) return true;
    // The range is checked in 64 bits before narrowing: 3000000000 is refused instead of wrapping.
    if (!found->is_number_integer() ||
        found->get<std::int64_t>() < std::numeric_limits<int>::min() ||
        found->get<std::int64_t>() > std::numeric_limits<int>::max()) {
        error = std::string("\"") + key + "\" must be an integer";
        return false;
    }
    out = found->get<int>();
    return true;
}

// The optional keeps an absent key apart from an empty text.
bool ReadText(const nlohmann::json& entry, const char* key, std::optional<std::string>& out,
              std::string& error) {
    const auto found = entry.find(key);
    if (found == entry.end()) return true;
    if (!found->is_string()) {
        error = std::string("\"") + key + "\" must be a text";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

}  // namespace

std::optional<CodeTable> ParseCodes(const std::string& text, std::string& error) {
    // With exceptions off, a syntax error yields a discarded value, which is not an object, so one
    // check covers both failures.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) {
        error = "the codes file must hold one JSON object";
        return std::nullopt;
    }
    CodeTable table;
    // nlohmann::json keeps keys sorted, so the position counts in key order, not in file order.
    std::size_t index = 0;
    for (const auto& [code, value] : root.items()) {
        ++index;
        // Codes are secrets: errors name the entry by its position, not by its code.
        const std::string where = "entry " + std::to_string(index) + ": ";
        if (!value.is_object()) {
            error = where + "must be an object";
            return std::nullopt;
        }
        CodeEntry entry;
        std::optional<std::string> message;
        // The chain stops at the first failure, so error holds that field's message when the entry
        // is put before it.
        if (!ReadInt(value, "status", entry.status, error) ||
            !ReadInt(value, "value", entry.value, error) ||
            !ReadInt(value, "http", entry.http, error) ||
            !ReadText(value, "message", message, error) ||
            !ReadText(value, "code", entry.code, error) ||
            !ReadText(value, "raw", entry.raw, error)) {
            error = where + error;
            return std::nullopt;
        }
        if (entry.http < 100 || entry.http > 599) {
            error = where + "\"http\" must be an HTTP status (100 to 599)";
            return std::nullopt;
        }
        // An absent message becomes empty, while code and raw stay optional so that their absence
        // remains visible.
        entry.message = message.value_or("");
        table.emplace(code, std::move(entry));
    }
    return table;
}

std::optional<CodeTable> LoadCodes(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return std::nullopt;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<CodeTable> table = ParseCodes(text, error);
    if (!table) error = path.string() + ": " + error;
    return table;
}

}  // namespace hexapop
