/*
 * Each edit takes the setup by const reference, changes a copy and returns it in an Edit named for
 * Undo and Redo; a refusal returns the setup unchanged with a reason. Station edits keep the
 * station list in ascending order with no two stations at one position. fixed() is the shared
 * check that move, drag and remove run first. drag_station rounds and clamps its position and then
 * hands it to move_station. Parameter edits find the chosen method's parameter spec and check the
 * value with parse_value or value_refusal before with_parameter writes it.
 */
#include "explore/edits.hpp"

#include <algorithm>
#include <cmath>

#include "explore/parameters.hpp"

namespace tour::explore {

namespace {

// Shared refusal for move, drag and remove when fixed() finds an end station.
const std::string kEndsStay =
    "The stations at 0 and 1000 stay where they are: every method needs them.";

// An empty refusal is what makes Edit::accepted() true; station holds the position the edit
// touched, not the station's index.
Edit accepted(Setup setup, std::string name, std::optional<int> station = std::nullopt) {
    return Edit{std::move(setup), {}, std::move(name), station};
}

// The setup goes back as it came, with no name and no station, so nothing can be undone or redone
// for it.
Edit refused(const Setup& setup, std::string why) {
    return Edit{setup, std::move(why), {}, std::nullopt};
}

bool valid_index(const Setup& setup, int index) {
    return index >= 0 && index < static_cast<int>(setup.layout.stations.size());
}

// No bounds check: callers pass only the neighbours of an index that fixed() has already accepted.
int station_at(const Setup& setup, int index) {
    return setup.layout.stations[static_cast<std::size_t>(index)];
}

std::string where(int position) {
    return std::to_string(position);
}

}  // namespace

Edit add_station(const Setup& setup, double x) {
    // Half a unit of slack lets x round onto an end: kEastEnd + 0.5 rounds to kEastEnd + 1 (lround
    // rounds halves away from zero), and the clamp brings it back to kEastEnd.
    if (!std::isfinite(x) || x < kWestEnd - 0.5 || x > kEastEnd + 0.5) {
        return refused(setup, "A station must lie between 0 and 1000.");
    }
    const int position = std::clamp(static_cast<int>(std::lround(x)), kWestEnd, kEastEnd);
    auto stations = setup.layout.stations;
    // Checked after rounding, but before the duplicate test, so a full layout gives the count
    // reason even when the position is taken.
    if (static_cast<int>(stations.size()) >= kMostStations) {
        return refused(setup, "There are already 21 stations, the most the methods take.");
    }
    // lower_bound needs the stations in ascending order, and inserting at place keeps them that
    // way. With stations 0, 50, 100, an x of 49.6 rounds to 50, lands on the station there and is
    // refused.
    const auto place = std::lower_bound(stations.begin(), stations.end(), position);
    if (place != stations.end() && *place == position) {
        return refused(setup, "There is a station at " + where(position) + " already.");
    }
    stations.insert(place, position);
    Setup result = setup;
    result.layout.stations = std::move(stations);
    return accepted(std::move(result), "Add station", position);
}

// Why station index cannot move, if it cannot.
std::optional<std::string> fixed(const Setup& setup, int index) {
    if (!valid_index(setup, index)) {
        return "There is no such station.";
    }
    if (is_end_station(setup.layout, index)) {
        return kEndsStay;
    }
    return std::nullopt;
}

Edit move_station(const Setup& setup, int index, int to) {
    if (const auto why = fixed(setup, index)) {
        return refused(setup, *why);
    }
    const int west = station_at(setup, index - 1);
    const int east = station_at(setup, index + 1);
    // Both neighbours are excluded. With neighbours 450 and 550, to must lie from 451 to 549.
    if (to <= west) {
        return refused(setup,
                       "A station cannot land on or pass its neighbour at " + where(west) + ".");
    }
    if (to >= east) {
        return refused(setup,
                       "A station cannot land on or pass its neighbour at " + where(east) + ".");
    }
    // Moving a station to where it already is still counts as accepted, with an unchanged setup
    // and the usual name.
    if (to == station_at(setup, index)) {
        return accepted(setup, "Move station", to);
    }
    Setup result = setup;
    result.layout.stations[static_cast<std::size_t>(index)] = to;
    return accepted(std::move(result), "Move station", to);
}

Edit drag_station(const Setup& setup, int index, double x) {
    if (const auto why = fixed(setup, index)) {
        return refused(setup, *why);
    }
    if (!std::isfinite(x)) {
        return refused(setup, "A station must lie between 0 and 1000.");
    }
    const int west = station_at(setup, index - 1);
    const int east = station_at(setup, index + 1);
    // Dragging never passes a neighbour. With neighbours 450 and 550, an x of 600.3 rounds to 600
    // and is clamped to 549, which move_station then accepts.
    const double nearest =
        std::clamp(std::round(x), static_cast<double>(west + 1), static_cast<double>(east - 1));
    return move_station(setup, index, static_cast<int>(nearest));
}

Edit remove_station(const Setup& setup, int index) {
    if (const auto why = fixed(setup, index)) {
        return refused(setup, *why);
    }
    // The end check comes first, so an end station is refused for being an end even in the
    // smallest layout.
    if (static_cast<int>(setup.layout.stations.size()) <= kLeastStations) {
        return refused(setup, "There must be at least 3 stations.");
    }
    Setup result = setup;
    auto& stations = result.layout.stations;
    stations.erase(stations.begin() + index);
    return accepted(std::move(result), "Remove station");
}

Edit set_field(const Setup& setup, Field field) {
    Setup result = setup;
    result.layout.field = field;
    return accepted(std::move(result), "Change field");
}

Edit load_preset(const Setup& setup, int scenario) {
    // The scenario number also indexes kNames, so this range check guards that lookup too.
    if (scenario < 1 || scenario > 3) {
        return refused(setup, "The tour has scenarios 1 to 3.");
    }
    // Whole names from a table: built from pieces in the code, a name would
    // leave word fragments in the binary that spell checkers take for typos.
    static const char* const kNames[] = {"Load scenario 1", "Load scenario 2", "Load scenario 3"};
    Setup result = setup;
    result.layout = preset_layout(scenario);
    return accepted(std::move(result), kNames[scenario - 1]);
}

Edit choose_method(const Setup& setup, int entry) {
    // entry is the catalogue index that tour_method builds the choice from.
    if (entry < 0 || entry >= static_cast<int>(catalogue().size())) {
        return refused(setup, "There is no such method.");
    }
    Setup result = setup;
    result.method = tour_method(entry);
    return accepted(std::move(result), "Choose method");
}

Edit choose_compare(const Setup& setup, std::optional<int> entry) {
    // An empty entry clears the comparison; only a present entry outside the catalogue is refused.
    if (entry && (*entry < 0 || *entry >= static_cast<int>(catalogue().size()))) {
        return refused(setup, "There is no such method.");
    }
    Setup result = setup;
    if (entry) {
        result.compare = tour_method(*entry);
    } else {
        result.compare.reset();
    }
    return accepted(std::move(result), "Choose comparison");
}

Edit use_tour_values(const Setup& setup) {
    Setup result = setup;
    // The method is rebuilt from its own entry, so every changed parameter value is dropped.
    result.method = tour_method(setup.method.entry);
    return accepted(std::move(result), "Use the tour's values");
}

namespace {

const ParameterSpec* parameter_spec(const Setup& setup, int index) {
    const ProcedureSpec& spec = procedure_of(setup.method);
    // A null result means the index is not a parameter of the chosen procedure; both public
    // setters refuse on it.
    if (index < 0 || index >= spec.parameter_count) {
        return nullptr;
    }
    return &spec.parameters[static_cast<std::size_t>(index)];
}

// Index unchecked here: both callers have already found a spec for it. The edit's name is built
// from the parameter's label.
Edit with_parameter(const Setup& setup, int index, float value) {
    Setup result = setup;
    result.method.values[static_cast<std::size_t>(index)] = value;
    return accepted(std::move(result),
                    std::string("Change ") + parameter_spec(setup, index)->label);
}

}  // namespace

Edit set_parameter(const Setup& setup, int index, std::string_view text) {
    const ParameterSpec* spec = parameter_spec(setup, index);
    if (spec == nullptr) {
        return refused(setup, "The method has no such parameter.");
    }
    // The text is parsed against the parameter's spec, and a non-empty refusal is passed on word
    // for word.
    const ParsedValue parsed = parse_value(*spec, text);
    if (!parsed.refusal.empty()) {
        return refused(setup, parsed.refusal);
    }
    return with_parameter(setup, index, parsed.value);
}

Edit set_parameter_value(const Setup& setup, int index, double value) {
    const ParameterSpec* spec = parameter_spec(setup, index);
    if (spec == nullptr) {
        return refused(setup, "The method has no such parameter.");
    }
    const std::string why = value_refusal(*spec, value);
    if (!why.empty()) {
        return refused(setup, why);
    }
    // The double is narrowed to float only after value_refusal has accepted it.
    return with_parameter(setup, index, static_cast<float>(value));
}

}  // namespace tour::explore
