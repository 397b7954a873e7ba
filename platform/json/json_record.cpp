/*
 * Copies single JSON values into C++ variables, writing only when the value is present, has a
 * fitting type and, for int, is in range. ParseObject turns text into the object that such values
 * are looked up in.
 */
#include "platform/json/json_record.h"

#include <cmath>
#include <limits>

namespace engine::json_detail {

void Read(const nlohmann::json* value, int& out) {
    if (value == nullptr) return;
    // is_number_integer() is also true for unsigned values. They take the next branch, because one
    // above the int64 maximum would turn negative here and could pass the range check.
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        const auto n = value->get<std::int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(n);
        }
    } else if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(n);
        }
    } else if (value->is_number_float()) {
        // 1.0 is the same JSON number as 1; a fraction or an out-of-range value is no integer.
        const double d = value->get<double>();
        // The range is checked before the cast, since converting an out-of-range double to int is
        // undefined.
        if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(d);
        }
    }
}

void Read(const nlohmann::json* value, float& out) {
    if (value != nullptr && value->is_number()) out = value->get<float>();
}

void Read(const nlohmann::json* value, double& out) {
    if (value != nullptr && value->is_number()) out = value->get<double>();
}

void Read(const nlohmann::json* value, bool& out) {
    if (value != nullptr && value->is_boolean()) out = value->get<bool>();
}

void Read(const nlohmann::json* value, std::string& out) {
    if (value != nullptr && value->is_string()) out = value->get<std::string>();
}

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    // With exceptions off, a syntax error yields a discarded value, which is not an object either,
    // so one test covers both cases.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

}  // namespace engine::json_detail
