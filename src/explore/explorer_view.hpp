// What both front ends show of the session, worked out once: each station
// with the room it has, the count line, whether the selected station may
// go, the table's cells as text, the presets' descriptions, and the largest
// file the explorer reads. The window and the page only lay it out and
// paint it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "explore/session.hpp"

namespace tour::explore {

// A station as the plot and the sliders show it: its value, and the
// positions it may move to (only its own, for the ends).
struct StationRow {
    int x = 0;
    float value = 0.0f;
    int least = 0;
    int most = 0;
    bool fixed = false;
};
std::vector<StationRow> station_rows(const Layout& layout);
// Whether the selected station may be removed: not an end, and more than the fewest.
bool can_remove_selected(const Session& session);

// "8 stations (3 to 21)." and, with a station selected, "Selected: the
// station at 500, observing 1,000000." in the separator's language ("" when
// none is selected).
std::string count_text(const Layout& layout);
std::string selected_text(const Session& session, const std::string& separator);

// What the button of scenario 1, 2 or 3 loads, for its tooltip.
std::string preset_description(int scenario);

// One cell of the score table. A row whose method cannot run has one fault
// cell across the three number columns; otherwise a cell for each.
struct CellView {
    enum class Kind { number, fault, pending, none };
    Kind kind = Kind::none;
    std::string text;   // as the cell shows it
    std::string title;  // its tooltip: the precise number, the exact fault
    int span = 1;
};

struct RowView {
    std::string label;
    bool tour_values = true;  // a tour entry, which a click chooses
    int entry = 0;
    bool chosen = false;
    bool compared = false;
    std::vector<CellView> cells;
    // What the number columns sort by: the value, or infinity after them all.
    std::array<double, 3> sort_keys{};
};

// The score table's rows with 4 decimals and the given separator.
std::vector<RowView> table_rows(const Session& session, const std::string& separator);
// The cell that starts under column 1, 2 or 3 of a row; nullptr under a
// cell that spans from an earlier column.
const CellView* cell_under(const RowView& row, int number_column);

}  // namespace tour::explore
