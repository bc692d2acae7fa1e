/*
 * Builds and fills the table of scored methods: every catalogue method, plus the setup's chosen
 * and compared methods when they are not already among them. planned_table reuses rows from an
 * earlier table scored on an equal layout and marks the rest pending. score_pending_rows then
 * evaluates the pending rows in parallel, asking for more only for drawn rows. leave_one_out
 * scores each method by the root mean square error at the inner stations, leaving each out in
 * turn.
 */
#include "explore/scores.hpp"

#include <cmath>
#include <exception>

#include "explore/fault_text.hpp"
#include "explore/parallel.hpp"

namespace tour::explore {

std::vector<TableMethod> table_methods(const Setup& setup) {
    std::vector<TableMethod> methods;
    const auto entries = catalogue();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last field is true for catalogue rows and false for the rows added for the setup.
        methods.push_back({tour_method(static_cast<int>(i)), entries[i].label, true});
    }
    std::vector<MethodChoice> wanted{setup.method};
    if (setup.compare) {
        wanted.push_back(*setup.compare);
    }
    for (const MethodChoice& method : wanted) {
        // A method that same_choice matches to an existing row adds nothing, so a compare equal to
        // the chosen method is added once.
        if (row_of(methods, method) < 0) {
            methods.push_back({method, method_label(method), false});
        }
    }
    return methods;
}

int row_of(const std::vector<TableMethod>& methods, const MethodChoice& method) {
    for (std::size_t row = 0; row < methods.size(); ++row) {
        if (same_choice(methods[row].method, method)) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

namespace {

// The earlier table's evaluation of the method, where it has all that is wanted.
const Evaluation* taken_over(const ScoreTable* earlier, const Layout& layout,
                             const MethodChoice& method, bool drawn) {
    // Rows are reused only under an equal layout, since scores depend on the stations and the
    // field.
    if (earlier == nullptr || !(earlier->layout == layout)) {
        return nullptr;
    }
    const int row = row_of(earlier->methods, method);
    if (row < 0) {
        return nullptr;
    }
    const Evaluation& e = earlier->rows[static_cast<std::size_t>(row)];
    if (e.pending) {
        return nullptr;
    }
    // A drawn row must carry its curve and, for kriging, its variance; an earlier undrawn
    // evaluation may lack them, and is then recomputed. Rows that did not run are reused as they
    // are.
    if (drawn && e.ran()) {
        const bool has_curve = !e.estimate.empty() || !e.curve.empty();
        const bool has_variance =
            procedure_of(method).id != Procedure::kriging || !e.variance.empty();
        if (!has_curve || !has_variance) {
            return nullptr;
        }
    }
    return &e;
}

}  // namespace

ScoreTable planned_table(const Setup& setup, const ScoreTable* earlier) {
    ScoreTable table;
    table.layout = setup.layout;
    table.methods = table_methods(setup);
    table.chosen_row = row_of(table.methods, setup.method);
    if (setup.compare) {
        table.compared_row = row_of(table.methods, *setup.compare);
    }
    table.rows.resize(table.methods.size());
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const MethodChoice& method = table.methods[row].method;
        if (const Evaluation* e =
                taken_over(earlier, setup.layout, method, drawn_row(table, row))) {
            table.rows[row] = *e;
        } else {
            table.rows[row].pending = true;
        }
    }
    return table;
}

bool drawn_row(const ScoreTable& table, std::size_t row) {
    // Comparing with an empty compared_row is false, so without a compare only the chosen row is
    // drawn.
    return static_cast<int>(row) == table.chosen_row || static_cast<int>(row) == table.compared_row;
}

void score_pending_rows(ScoreTable& table) {
    std::vector<std::size_t> to_compute;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        if (table.rows[row].pending) {
            to_compute.push_back(row);
        }
    }
    // Each task writes a different row, so the tasks share no written state.
    parallel_for(static_cast<int>(to_compute.size()), [&](int i) {
        const std::size_t row = to_compute[static_cast<std::size_t>(i)];
        const bool drawn = drawn_row(table, row);
        // Both flags of Wanted follow drawn, so undrawn rows are scored without the extras a drawn
        // row needs.
        table.rows[row] = evaluate(table.layout, table.methods[row].method, Wanted{drawn, drawn});
    });
}

ScoreTable score_table(const Setup& setup, const ScoreTable* earlier) {
    ScoreTable table = planned_table(setup, earlier);
    score_pending_rows(table);
    return table;
}

namespace {

// The method's estimate at x without the station index, or what kept it
// from one: a fault of the method, or anything else the run threw.
PointEstimate fold(const Layout& layout, std::size_t index, const MethodChoice& method, int x) {
    // A thrown exception becomes a PointEstimate with a fault text and a reason but no value, so
    // one failing fold does not stop the others.
    try {
        return estimate_at(without_station(layout, index), method, x);
    } catch (const std::exception& error) {
        return PointEstimate{error.what(), "An unexpected error stopped the method.", false, 0.0f};
    } catch (...) {
        const char* const unexpected = "An unexpected error stopped the method.";
        return PointEstimate{unexpected, unexpected, false, 0.0f};
    }
}

}  // namespace

std::optional<std::vector<LooCell>> leave_one_out(const Layout& layout,
                                                  const std::vector<MethodChoice>& methods,
                                                  const std::function<bool()>& stopped,
                                                  const std::function<void()>& fold_done) {
    const int inner = static_cast<int>(layout.stations.size()) - 2;
    const int count = inner > 0 ? static_cast<int>(methods.size()) * inner : 0;
    std::vector<PointEstimate> folds(static_cast<std::size_t>(count));
    parallel_for(
        count,
        [&](int item) {
            // Items are laid out method by method: item = method × inner + (k − 1). With inner 19,
            // item 40 is method 2, station index 3.
            const auto method = static_cast<std::size_t>(item / inner);
            const auto k = static_cast<std::size_t>(item % inner) + 1;
            folds[static_cast<std::size_t>(item)] =
                fold(layout, k, methods[method], layout.stations[k]);
            if (fold_done) {
                fold_done();
            }
        },
        stopped);
    // When stopped, the folds are discarded and nothing is returned, even if every fold finished.
    if (stopped && stopped()) {
        return std::nullopt;
    }

    // With fewer than three stations inner is not positive, the loop is skipped, and each cell
    // keeps LooCell's defaults.
    std::vector<LooCell> cells(methods.size());
    for (std::size_t m = 0; m < methods.size() && inner > 0; ++m) {
        LooCell& cell = cells[m];
        double sum = 0.0;
        cell.kind = LooCell::Kind::value;
        for (int k = 1; k <= inner; ++k) {
            const PointEstimate& fold =
                folds[m * static_cast<std::size_t>(inner) + static_cast<std::size_t>(k - 1)];
            const int x = layout.stations[static_cast<std::size_t>(k)];
            // The first fault in station order decides the cell, and its message names that
            // station's position. A fold without a value makes the cell none instead, and later
            // folds are not looked at.
            if (!fold.fault.empty()) {
                cell.kind = LooCell::Kind::fault;
                const std::string without = "Without the station at " + std::to_string(x) + ": ";
                cell.fault = without + fold.fault;
                cell.reason = without + lowered_first(fold.reason);
                break;
            }
            if (!fold.has_value) {
                cell.kind = LooCell::Kind::none;
                break;
            }
            const double error =
                static_cast<double>(fold.value) - static_cast<double>(observed(layout.field, x));
            sum = sum + error * error;
        }
        if (cell.kind == LooCell::Kind::value) {
            // Errors 0.1 and -0.3 over two folds give sqrt((0.01 + 0.09) / 2) ≈ 0.224.
            cell.rms = std::sqrt(sum / inner);
        }
    }
    return cells;
}

}  // namespace tour::explore
