/*
 * Builds the readout line under the plot. readout_at supplies the values at position x. The line
 * then adds the chosen method's value and, when the compared row is a different row, the compared
 * value, each followed by its two-sigma width when a variance is present. Every number is written
 * with six decimals and the caller's separator.
 */
#include "explore/value_line.hpp"

#include "explore/scene.hpp"
#include "explore/screen_text.hpp"

namespace tour::explore {

std::string value_line(const Setup& setup, const ScoreTable& table, std::optional<double> x,
                       const std::string& decimal_separator) {
    // The hint is shown when there is no position, or when readout_at finds no values at it.
    const auto readout = x ? readout_at(setup, table, *x) : std::nullopt;
    if (!readout) {
        return "Point at the plot to read the values there.";
    }
    const auto number = [&](double value) { return decimal_text(value, 6, decimal_separator); };
    std::string line =
        "x = " + std::to_string(readout->x) + "    true field " + number(readout->truth);
    const auto add = [&](std::optional<int> row, std::optional<float> value,
                         std::optional<double> variance) {
        if (!row || !value) {
            return;
        }
        line +=
            "    " + table.methods[static_cast<std::size_t>(*row)].label + ": " + number(*value);
        if (!variance) {
            return;
        }
        // When two_sigma gives no width, the variance itself is quoted instead.
        if (const auto width = two_sigma(*variance)) {
            line += " \u00b1 2\u03c3 " + number(*width);
        } else {
            line += " (\u00b1 2\u03c3: none, the variance is " + number(*variance) + ")";
        }
    };
    add(table.chosen_row, readout->chosen, readout->variance);
    // When both rows are the same, the compared value would only repeat the chosen one.
    if (table.compared_row != table.chosen_row) {
        add(table.compared_row, readout->compared, readout->compared_variance);
    }
    return line;
}

}  // namespace tour::explore
