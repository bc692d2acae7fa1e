// The line under the explorer's plot: the values at the position under the
// pointer, the same on every front end.
#pragma once

#include <optional>
#include <string>

#include "explore/scores.hpp"

namespace tour::explore {

// "x = 494    true field 0.500000    Kriging (Linear): 0.310000 ± 2σ
// 0.144000    Inv. Dist. (1): 0.281000", numbers with the separator given; a
// kriging estimate with its two standard deviations, or the negative
// variance that has none. Without a position on the plot, a hint.
std::string value_line(const Setup& setup, const ScoreTable& table, std::optional<double> x,
                       const std::string& decimal_separator);

}  // namespace tour::explore
