/*
 * Keeps the setup, its history, the score table and the leave-one-out cells in step with each
 * other. Every accepted edit, undo, redo or open goes through setup_replaced, which plans the new
 * table from the old one, scores its pending rows, drops a selection whose station is gone,
 * rebuilds the cells and asks for missing cross-validation. Scoring and cross-validation can run
 * on runners; the job each runner is working on is kept in scoring_ and in_flight_, so a request
 * that the running job already covers starts nothing. Results come back through take_rows and
 * take_loo, and cross-validation waits until no table row is pending. Watchers hear each change as
 * a set of Change bits.
 */
#include "explore/session.hpp"

#include <algorithm>

#include "explore/edits.hpp"

namespace tour::explore {

namespace {

// True when the job is for this same layout and each wanted method matches some method of the job
// under same_choice.
bool covers(const LooJob& job, const Layout& layout, const std::vector<MethodChoice>& methods) {
    if (!(job.layout == layout)) {
        return false;
    }
    return std::all_of(methods.begin(), methods.end(), [&](const MethodChoice& method) {
        return std::any_of(job.methods.begin(), job.methods.end(),
                           [&](const MethodChoice& m) { return same_choice(m, method); });
    });
}

}  // namespace

// With no earlier table, score_table computes every row here, before any runner can be set; no
// runner exists yet to hand cells to.
Session::Session(Setup setup) : history_(std::move(setup)) {
    table_ = score_table(history_.setup());
    refresh_loo_cells();
}

bool Session::table_ready() const {
    return std::none_of(table_.rows.begin(), table_.rows.end(),
                        [](const Evaluation& e) { return e.pending; });
}

void Session::set_score_runner(ScoreRunner* runner) {
    // Noted first so that rows this call fills, here or as drawn rows, are announced once the
    // table is complete.
    const bool waiting = !table_ready();
    score_runner_ = runner;
    // A job started by the former runner is not counted on, so score_rows starts afresh or, with a
    // null runner, scores everything here.
    scoring_.reset();
    score_rows();
    if (waiting && table_ready()) {
        refresh_loo_cells();
        request_loo();
        tell(table_changed | loo_changed);  // the rows that waited are in
    }
}

// The pending rows scored here, or by the runner unless the job still
// running brings them.
void Session::score_rows() {
    if (table_ready()) {
        return;
    }
    // Without a runner every pending row, drawn or not, is scored on this thread.
    if (score_runner_ == nullptr) {
        score_pending_rows(table_);
        return;
    }
    // The rows the plot draws are scored here, so that it follows at once;
    // the others, which carry no curves, elsewhere, started first.
    ScoreJob job{layout(), {}, {}};
    // Only the undrawn pending rows go to the job, each with drawn false, which take_rows uses to
    // keep such results out of rows the plot draws.
    for (std::size_t row = 0; row < table_.rows.size(); ++row) {
        if (table_.rows[row].pending && !drawn_row(table_, row)) {
            job.methods.push_back(table_.methods[row].method);
            job.drawn.push_back(false);
        }
    }
    // Covered when the running job is for this layout and has each method already, so starting
    // again would only repeat its work.
    const bool covered =
        scoring_ && scoring_->layout == job.layout &&
        std::all_of(job.methods.begin(), job.methods.end(), [&](const MethodChoice& method) {
            return std::any_of(scoring_->methods.begin(), scoring_->methods.end(),
                               [&](const MethodChoice& m) { return same_choice(m, method); });
        });
    if (!job.methods.empty() && !covered) {
        scoring_ = job;
        // Started before the drawn rows below are evaluated, so the runner works while this thread
        // does.
        score_runner_->start(*scoring_);  // the job still running brings them otherwise
    }
    for (std::size_t row = 0; row < table_.rows.size(); ++row) {
        if (table_.rows[row].pending && drawn_row(table_, row)) {
            // Drawn rows are evaluated here with both Wanted flags set, so the plot follows at
            // once.
            table_.rows[row] = evaluate(layout(), table_.methods[row].method, Wanted{true, true});
        }
    }
}

void Session::take_rows(const ScoreJob& job, const std::vector<Evaluation>& rows) {
    // Rows from a job of an older layout, or a reply whose length does not pair with the job's
    // methods, are dropped whole.
    if (!(job.layout == layout()) || rows.size() != job.methods.size()) {
        return;  // an older layout's rows
    }
    bool taken = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Found by method, not position, since the table may have been replanned on the same
        // layout meanwhile; a method no longer in it is skipped.
        const int row = row_of(table_.methods, job.methods[i]);
        if (row < 0) {
            continue;
        }
        Evaluation& e = table_.rows[static_cast<std::size_t>(row)];
        const bool wanted = drawn_row(table_, static_cast<std::size_t>(row));
        // Only a row still pending is filled, a row the plot draws only by a result computed as
        // drawn, and never by a result that is itself pending.
        if (e.pending && !rows[i].pending && (job.drawn[i] || !wanted)) {
            e = rows[i];
            taken = true;
        }
    }
    if (!taken) {
        return;
    }
    // Only a complete table ends the scoring job and lets cross-validation start; until then the
    // cells of filled rows stay pending.
    if (table_ready()) {
        scoring_.reset();
        refresh_loo_cells();
        request_loo();
    }
    tell(table_changed | loo_changed);
}

bool Session::loo_ready() const {
    return std::none_of(loo_cells_.begin(), loo_cells_.end(),
                        [](const LooCell& cell) { return cell.kind == LooCell::Kind::pending; });
}

std::optional<int> Session::selected_index() const {
    const auto& stations = layout().stations;
    // Without a selection the search result is discarded by the check below, so a station at -1
    // never counts as selected.
    const auto found = std::find(stations.begin(), stations.end(), selected_.value_or(-1));
    if (!selected_ || found == stations.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - stations.begin());
}

Scene Session::scene(bool fit_estimate) const {
    return build_scene(setup(), table_, SceneOptions{fit_estimate, selected_});
}

bool Session::apply(const Edit& edit, std::uint64_t merge_key) {
    // With stations fixed, an accepted edit that changes the station list is applied again as an
    // edit of the unchanged setup carrying that reason instead.
    if (edit.accepted() && stations_fixed_ && edit.setup.layout.stations != layout().stations) {
        return apply(Edit{setup(), "In this step the stations stay where they are.", {}, {}});
    }
    if (!edit.accepted()) {
        refusal_ = edit.refusal;
        tell(refusal_changed);
        return false;
    }
    // A refusal shown before is cleared by any accepted edit, and the views hear that as
    // refusal_changed.
    unsigned changes = refusal_.empty() ? 0u : refusal_changed;
    refusal_.clear();
    if (edit.station && selected_ != edit.station) {
        selected_ = edit.station;
        changes |= selection_changed;
    }
    // When the history takes no step the table is not replanned; only a cleared refusal or a new
    // selection, if any, is told.
    if (history_.apply(edit, merge_key)) {
        setup_replaced(changes | setup_changed | history_changed);
    } else if (changes != 0) {
        tell(changes);
    }
    return true;
}

bool Session::add_station(double x) {
    return apply(explore::add_station(setup(), x));
}

bool Session::drag_station(int index, double x, std::uint64_t gesture) {
    return apply(explore::drag_station(setup(), index, x), gesture);
}

bool Session::move_station(int index, int to) {
    return apply(explore::move_station(setup(), index, to));
}

bool Session::remove_station(int index) {
    return apply(explore::remove_station(setup(), index));
}

bool Session::remove_selected() {
    if (const auto index = selected_index()) {
        return remove_station(*index);
    }
    return apply(Edit{setup(), "Select a station first.", {}, std::nullopt});
}

bool Session::add_station_beside_selected() {
    const auto index = selected_index();
    if (!index) {
        return apply(Edit{setup(),
                          "Select a station first: a new one comes halfway to the next.",
                          {},
                          std::nullopt});
    }
    const auto& stations = layout().stations;
    // The new station goes between west and west + 1: the selected one and the next, or for the
    // last station the pair before it; stations 0, 4, 10 with index 2 selected give west 1 and x
    // 7.
    const std::size_t west = static_cast<std::size_t>(*index) + 1 < stations.size()
                                 ? static_cast<std::size_t>(*index)
                                 : static_cast<std::size_t>(*index) - 1;
    return add_station((stations[west] + stations[west + 1]) / 2.0);
}

bool Session::set_field(Field field) {
    return apply(explore::set_field(setup(), field));
}

bool Session::load_preset(int scenario) {
    return apply(explore::load_preset(setup(), scenario));
}

bool Session::choose_method(int entry) {
    return apply(explore::choose_method(setup(), entry));
}

bool Session::choose_compare(std::optional<int> entry) {
    return apply(explore::choose_compare(setup(), entry));
}

bool Session::use_tour_values() {
    return apply(explore::use_tour_values(setup()));
}

bool Session::set_parameter(int index, std::string_view text) {
    return apply(explore::set_parameter(setup(), index, text));
}

void Session::undo() {
    if (history_.can_undo()) {
        history_.undo();
        setup_replaced(setup_changed | history_changed);
    }
}

void Session::redo() {
    if (history_.can_redo()) {
        history_.redo();
        setup_replaced(setup_changed | history_changed);
    }
}

void Session::select(std::optional<int> position) {
    const auto& stations = layout().stations;
    // A position where no station stands clears the selection instead.
    if (position && std::find(stations.begin(), stations.end(), *position) == stations.end()) {
        position.reset();
    }
    if (position != selected_) {
        selected_ = position;
        tell(selection_changed);
    }
}

bool Session::select_next(int step) {
    const int count = static_cast<int>(layout().stations.size());
    const auto index = selected_index();
    // With nothing selected, step 1 starts at the first station and step -1 at the last; with 3
    // stations and index 2 selected, step 1 gives 3 and returns false.
    const int next = index ? *index + step : (step > 0 ? 0 : count - 1);
    if (next < 0 || next >= count) {
        return false;
    }
    select(layout().stations[static_cast<std::size_t>(next)]);
    return true;
}

void Session::open(Setup setup) {
    history_.reset(std::move(setup));
    // Selection and refusal are cleared, and their bits are added only when they held something.
    const bool had_selection = selected_.has_value();
    selected_.reset();
    const bool had_refusal = !refusal_.empty();
    refusal_.clear();
    setup_replaced(setup_changed | history_changed | (had_selection ? selection_changed : 0u) |
                   (had_refusal ? refusal_changed : 0u));
}

void Session::mark_saved() {
    history_.mark_saved();
    tell(history_changed);
}

void Session::set_loo_runner(LooRunner* runner) {
    runner_ = runner;
    // Forgetting the former runner's job lets request_loo hand the pending cells to the new one; a
    // null runner leaves them for compute_loo.
    in_flight_.reset();
    request_loo();
}

// Runs on this thread until run_loo_job returns; unlike request_loo it does not wait for the whole
// table, only skipping cells whose row is pending.
void Session::compute_loo() {
    std::vector<MethodChoice> missing;
    for (std::size_t row = 0; row < loo_cells_.size(); ++row) {
        if (loo_cells_[row].kind == LooCell::Kind::pending && !table_.rows[row].pending) {
            missing.push_back(table_.methods[row].method);
        }
    }
    if (missing.empty()) {
        return;
    }
    const LooJob job{layout(), std::move(missing)};
    if (const auto cells = run_loo_job(job)) {
        take_loo(job, *cells);
    }
}

void Session::take_loo(const LooJob& job, const std::vector<LooCell>& cells) {
    // Cells pair with the job's methods by position, so a reply of another length is dropped
    // whole.
    if (cells.size() != job.methods.size()) {
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Each cell is remembered under the job's layout, even one not shown now, so going back to
        // that layout finds it ready.
        memory_.remember(job.layout, job.methods[i], cells[i]);
    }
    // Only this job is cleared; cells of an older job leave a newer one in flight.
    if (in_flight_ && *in_flight_ == job) {
        in_flight_.reset();
    }
    if (job.layout == layout()) {
        refresh_loo_cells();
        request_loo();
        tell(loo_changed);
    } else {
        // For another layout only request_loo runs, since the job in flight may just have ended
        // while the current cells still wait.
        request_loo();
    }
}

int Session::watch(Watcher watcher) {
    watchers_.emplace_back(next_watcher_, std::move(watcher));
    // Ids start at 1 and rise with each call, so unwatch with an old id removes no other watcher.
    return next_watcher_++;
}

void Session::unwatch(int id) {
    std::erase_if(watchers_, [id](const auto& w) { return w.first == id; });
}

void Session::setup_replaced(unsigned changes) {
    // Planning from the current table takes over its rows of the same layout, so one parameter
    // change recomputes one row.
    table_ = planned_table(setup(), &table_);
    score_rows();
    // A selected station that the new setup no longer has is dropped.
    if (selected_ && !selected_index()) {
        selected_.reset();
        changes |= selection_changed;
    }
    refresh_loo_cells();
    request_loo();
    tell(changes | table_changed | loo_changed);
}

void Session::refresh_loo_cells() {
    // Every cell starts as none, the kind kept by a row whose method cannot run.
    loo_cells_.assign(table_.rows.size(), LooCell{});
    for (std::size_t row = 0; row < table_.rows.size(); ++row) {
        if (table_.rows[row].pending) {
            loo_cells_[row] = LooCell{LooCell::Kind::pending, 0.0, {}, {}};
            continue;  // waits for its row
        }
        if (!table_.rows[row].ran()) {
            continue;  // no cross-validation for a method that cannot run at all
        }
        // Cells known for this layout and method come from memory; the rest stay pending for
        // request_loo.
        const auto known = memory_.recall(layout(), table_.methods[row].method);
        loo_cells_[row] = known ? *known : LooCell{LooCell::Kind::pending, 0.0, {}, {}};
    }
}

void Session::request_loo() {
    if (!table_ready()) {
        return;  // the cross-validation waits for the whole table
    }
    std::vector<MethodChoice> missing;
    for (std::size_t row = 0; row < loo_cells_.size(); ++row) {
        if (loo_cells_[row].kind == LooCell::Kind::pending && !table_.rows[row].pending) {
            missing.push_back(table_.methods[row].method);
        }
    }
    if (missing.empty() || runner_ == nullptr) {
        return;
    }
    // Checked against all missing methods: a running job that lacks even one is replaced by a new
    // job with them all.
    if (in_flight_ && covers(*in_flight_, layout(), missing)) {
        return;  // the job still running brings them
    }
    in_flight_ = LooJob{layout(), std::move(missing)};
    runner_->start(*in_flight_);
}

void Session::tell(unsigned changes) {
    const auto watchers = watchers_;  // a view may stop watching while told
    for (const auto& [id, watcher] : watchers) {
        watcher(changes);
    }
}

}  // namespace tour::explore
