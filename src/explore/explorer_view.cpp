/*
 * Session state becomes plain display data here: each station's row with the range it may move in,
 * the count and selection lines, the preset tooltips, and the score table's rows as text cells
 * with sort keys. cell_under maps a number column to the cell that starts there, following the
 * cells' spans.
 */
#include "explore/explorer_view.hpp"

#include <limits>

#include "explore/screen_text.hpp"
#include "world/numerals.hpp"

namespace tour::explore {

namespace {

// Pending and faulted cells sort by infinity, so in an ascending sort they come after every
// number.
constexpr double kLast = std::numeric_limits<double>::infinity();

const char* const kBezierNone =
    "No leave-one-out error: the Bezier curve has no estimate on the grid";

// The number to the tooltip's 9 significant digits.
std::string precise_text(double value, const std::string& separator) {
    // The decimal point is swapped for the separator: 0.123456789 becomes 0,123456789 when the
    // separator is a comma.
    std::string text = significant_text(value, 9);
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

CellView number_cell(double value, const std::string& separator) {
    // The cell shows 4 decimals, and its tooltip holds the same number to 9 significant digits.
    return {CellView::Kind::number, decimal_text(value, 4, separator),
            precise_text(value, separator), 1};
}

CellView loo_cell(const LooCell& loo, const std::string& separator) {
    switch (loo.kind) {
        case LooCell::Kind::value:
            return number_cell(loo.rms, separator);
        case LooCell::Kind::fault:
            return {CellView::Kind::fault, loo.reason, loo.fault, 1};
        case LooCell::Kind::pending:
            return {CellView::Kind::pending, "computing\u2026", {}, 1};
        case LooCell::Kind::none:
            break;
    }
    // Reached for the none kind: no text, only the Bezier note as a tooltip.
    return {CellView::Kind::none, {}, kBezierNone, 1};
}

}  // namespace

std::vector<StationRow> station_rows(const Layout& layout) {
    const auto& s = layout.stations;
    std::vector<StationRow> rows;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool fixed = is_end_station(layout, static_cast<int>(i));
        // An end station's range is only its own position. For the others the range is their
        // neighbours plus and minus one: with stations 0, 50, 100, the middle row gets 51 to 99.
        rows.push_back({s[i], observed(layout.field, s[i]), fixed ? s[i] : s[i - 1] + 1,
                        fixed ? s[i] : s[i + 1] - 1, fixed});
    }
    return rows;
}

bool can_remove_selected(const Session& session) {
    const auto index = session.selected_index();
    // The same end and count checks that remove_station makes, so the button is enabled only when
    // the edit would be accepted.
    return index && !is_end_station(session.layout(), *index) &&
           static_cast<int>(session.layout().stations.size()) > kLeastStations;
}

std::string count_text(const Layout& layout) {
    return std::to_string(layout.stations.size()) + " stations (" + std::to_string(kLeastStations) +
           " to " + std::to_string(kMostStations) + ").";
}

std::string selected_text(const Session& session, const std::string& separator) {
    const auto selected = session.selected();
    if (!selected) {
        return {};
    }
    const float value = observed(session.layout().field, *selected);
    return "Selected: the station at " + std::to_string(*selected) + ", observing " +
           decimal_text(value, 6, separator) + ".";
}

std::string preset_description(int scenario) {
    // Any number other than 1 or 2 gets the third scenario's text.
    switch (scenario) {
        case 1:
            return "The tour's layout: 21 stations 50 apart over the bump";
        case 2:
            return "The tour's layout: 12 stations: one at 0, eleven from 500 to 1000, over the "
                   "bump";
        default:
            return "The tour's layout: 21 stations 50 apart over the jump, plateau and kink";
    }
}

std::vector<RowView> table_rows(const Session& session, const std::string& separator) {
    const ScoreTable& table = session.table();
    std::vector<RowView> rows;
    // rows, methods and loo_cells are read at the same index, one entry per table row.
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const Evaluation& e = table.rows[i];
        const TableMethod& method = table.methods[i];
        const LooCell& loo = session.loo_cells()[i];
        RowView row;
        row.label = method.label;
        row.tour_values = method.tour_values;
        row.entry = method.method.entry;
        row.chosen = static_cast<int>(i) == table.chosen_row;
        row.compared = table.compared_row && static_cast<int>(i) == *table.compared_row;
        if (e.pending) {
            const CellView waiting{CellView::Kind::pending, "computing\u2026", {}, 1};
            // The leave-one-out cell has its own state, so a pending row can still show a finished
            // or faulted leave-one-out value.
            row.cells = {waiting, waiting, loo_cell(loo, separator)};
            row.sort_keys = {kLast, kLast, kLast};
        } else if (!e.ran()) {
            // A single fault cell spans all three number columns, showing the plain reason with
            // the exact fault as its tooltip.
            row.cells = {{CellView::Kind::fault, e.reason, e.fault, 3}};
            row.sort_keys = {kLast, kLast, kLast};
        } else {
            row.cells = {number_cell(e.rms, separator), number_cell(e.max, separator),
                         loo_cell(loo, separator)};
            // Only a leave-one-out value sorts by its number; fault, pending and none sort last.
            row.sort_keys = {e.rms, e.max, loo.kind == LooCell::Kind::value ? loo.rms : kLast};
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

const CellView* cell_under(const RowView& row, int number_column) {
    // Columns count from 1. For a row holding one fault cell of span 3, column 1 returns that
    // cell, while columns 2 and 3 fall inside its span and return nullptr.
    int column = 1;
    for (const CellView& cell : row.cells) {
        if (number_column < column + cell.span) {
            return number_column == column ? &cell : nullptr;
        }
        column += cell.span;
    }
    return nullptr;
}

}  // namespace tour::explore
