#include "game/clock_text.h"

#include <cstdlib>

namespace hexapop {

std::string TwoDigits(int value) {
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string ClockText(int seconds) {
    // Components of a signed duration truncate toward zero, so both carry the sign.
    int minutes = (seconds / 60) % 60;
    int secs = seconds % 60;
    return TwoDigits(minutes) + ":" + TwoDigits(secs);
}

}  // namespace hexapop
