// Numbers as the screen shows them: a fixed number of decimals with the
// decimal separator of the user's language, and no minus sign on a value
// that rounds to zero.
#pragma once

#include <string>

namespace tour::explore {

std::string decimal_text(double value, int decimals, const std::string& separator);

}  // namespace tour::explore
