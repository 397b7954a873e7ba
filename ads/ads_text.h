#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace hexapop {

// Booleans in ad log lines print as "True" / "False".
inline const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Fills "{0}", "{1}", ... in `pattern` with `args` in order; other text is kept as it stands.
std::string FormatAdText(std::string_view pattern, std::initializer_list<std::string> args);

}  // namespace hexapop
