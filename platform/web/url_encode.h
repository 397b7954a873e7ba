#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes `value` for use as one URI query value: letters, digits and "-._~" stay as
// they are, every other byte becomes %XX (upper-case hex), so a space is %20, "&" is %26, "#" is
// %23 and "+" is %2B.
std::string UrlEncode(std::string_view value);

}  // namespace engine
