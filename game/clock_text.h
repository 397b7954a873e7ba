#pragma once

#include <string>

namespace hexapop {

// A number as at least two digits with a leading zero, a minus sign in front when negative:
// 5 -> "05", 45 -> "45", -1 -> "-01".
std::string TwoDigits(int value);

// The top bar's clock for `seconds`: the minutes component (0..59, hours dropped) and the
// seconds component of that duration, each as TwoDigits, joined by ":". -1 gives "00:-01".
std::string ClockText(int seconds);

}  // namespace hexapop
