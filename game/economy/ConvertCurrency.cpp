#include "game/economy/ConvertCurrency.h"

#include <cstdio>

namespace game {

std::string ConvertCurrency::Convert(int value) {
    if (value < 1000) return std::to_string(value);
    // Worked out in single precision, so 999 999 shows as 1000.00 K rather than moving to millions.
    const float v = static_cast<float>(value);
    float shown = v / 1000.0f;
    const char* unit = " K";
    if (value >= 1000000000) {
        shown = v / 1000000000.0f;
        unit = " B";
    } else if (value >= 1000000) {
        shown = v / 1000000.0f;
        unit = " M";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(shown), unit);
    return text;
}

}  // namespace game
