/*
 * Renders a value at a fixed count of decimals with the given decimal separator.
 */
#include "explore/screen_text.hpp"

#include "world/numerals.hpp"

namespace tour::explore {

std::string decimal_text(double value, int decimals, const std::string& separator) {
    std::string text = fixed_text(value, decimals);
    // No digit 1 to 9 means every digit is zero, so the minus sign belongs to nothing.
    if (text.starts_with('-') && text.find_first_of("123456789") == std::string::npos) {
        text.erase(0, 1);  // "-0.000000" reads as a negative value
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

}  // namespace tour::explore
