/*
 * Turns typed text into a parameter's Single and the Single back into text. parse_value trims the
 * text, then either matches a choice by name or label, or reads a number with a comma taken as a
 * point. value_refusal then checks the Single that will be stored against the spec's range and
 * words any refusal with range_text. format_value writes a Single in the fewest digits that read
 * back to it, falling back to nine significant digits.
 */
#include "explore/parameters.hpp"

#include <cmath>
#include <limits>
#include <string>

#include "world/numerals.hpp"

namespace tour::explore {

namespace {

// Only spaces and tabs are cut, from both ends; text that is all blanks gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string format_value(float value) {
    // Values are read as doubles (a setup file's JSON numbers, a typed
    // value) and then stored as Singles. The shortest text reads back so for
    // all Singles but one, whose nearest double is the middle to the next
    // Single; nine digits always do.
    const std::string shortest = shortest_text(value);
    const ParsedNumber read = parse_number(shortest);
    // The shortest text is kept only when reading it back as a double and narrowing to a Single
    // gives the very same value.
    if (read.status == ParsedNumber::Status::ok && static_cast<float>(read.value) == value) {
        return shortest;
    }
    return significant_text(value, 9);
}

std::string range_text(const ParameterSpec& spec) {
    const std::string least = format_value(spec.least);
    const std::string most = format_value(spec.most);
    switch (spec.kind) {
        case ParameterSpec::Kind::whole:
            return "a whole number from " + least + " to " + most;
        case ParameterSpec::Kind::choice:
            // The refusal here names the choices themselves, while parse_value's refusal names
            // their labels.
            return std::string(spec.choices[0]) + " or " + spec.choices[1];
        case ParameterSpec::Kind::real:
            break;
    }
    // least_allowed says whether the lower bound itself is allowed: for least 0 and most 20 it
    // gives "from 0 to 20", otherwise "greater than 0 and at most 20".
    if (spec.least_allowed) {
        return "from " + least + " to " + most;
    }
    return "greater than " + least + " and at most " + most;
}

bool value_allowed(const ParameterSpec& spec, float value) {
    if (!std::isfinite(value)) {
        return false;
    }
    // For the whole and choice kinds, 2.5 is refused but 3.0 passes; the upper bound is always
    // included.
    if (spec.kind != ParameterSpec::Kind::real && std::floor(value) != value) {
        return false;
    }
    const bool above_least = spec.least_allowed ? value >= spec.least : value > spec.least;
    return above_least && value <= spec.most;
}

std::string value_refusal(const ParameterSpec& spec, double value) {
    const std::string must = std::string(spec.label) + " must be " + range_text(spec) + "; ";
    // NaN, infinities and magnitudes beyond the largest Single, such as 1e39, are refused here,
    // before the cast to a Single.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return must + "that is outside.";
    }
    const auto single = static_cast<float>(value);
    if (value_allowed(spec, single)) {
        return {};
    }
    // For a whole parameter from 1 to 21, 2.5 ends "2.5 is not a whole number." and 25 ends "25 is
    // outside."
    if (spec.kind != ParameterSpec::Kind::real && std::floor(single) != single) {
        return must + format_value(single) + " is not a whole number.";
    }
    return must + format_value(single) + " is outside.";
}

ParsedValue parse_value(const ParameterSpec& spec, std::string_view text) {
    std::string typed = trimmed(text);
    ParsedValue parsed;
    if (spec.kind == ParameterSpec::Kind::choice) {
        // Slots are tried in order, and the matching slot, 0 or 1, becomes the value.
        for (int i = 0; i < 2; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            if (typed == spec.choices[slot] || typed == spec.choice_labels[slot]) {
                parsed.value = static_cast<float>(i);
                return parsed;
            }
        }
        parsed.refusal = std::string(spec.label) + " must be " + spec.choice_labels[0] + " or " +
                         spec.choice_labels[1] + ".";
        return parsed;
    }
    // A decimal comma reads as a point; the refusal quotes what was typed.
    std::string numeral = typed;
    for (char& c : numeral) {
        if (c == ',') {
            c = '.';
        }
    }
    const ParsedNumber read = parse_number(numeral);
    double value = read.value;
    // An out-of-range number is mapped to infinity so that value_refusal words it as outside
    // rather than as not a number.
    if (read.status == ParsedNumber::Status::out_of_range) {
        value = std::numeric_limits<double>::infinity();
    } else if (read.status != ParsedNumber::Status::ok) {
        parsed.refusal = std::string(spec.label) + " must be " + range_text(spec) + "; \"" + typed +
                         "\" is not a number.";
        return parsed;
    }
    parsed.refusal = value_refusal(spec, value);
    // The value is filled in even when there is a refusal; only an empty refusal makes it the
    // parameter's new value.
    parsed.value = static_cast<float>(value);
    return parsed;
}

}  // namespace tour::explore
