/*
 * Implements WebSession, which registers itself as the runner for leave-one-out jobs and, when
 * asked, for score jobs, so the session hands those jobs here. A job waits in an optional until
 * the page takes it. Taking it files the job under a number and turns it into text for a worker. A
 * worker's reply is parsed, matched to that number and checked for size before its rows or cells
 * go back into the session. score_reply and loo_reply run in the workers and turn job text into
 * reply text.
 */
#include "web_session.hpp"

#include <emscripten/val.h>

#include "explore/curves_csv.hpp"
#include "explore/score_csv.hpp"
#include "explore/score_split.hpp"
#include "explore/setup_json.hpp"
#include "explore/value_line.hpp"
#include "explore/worker_jobs.hpp"
#include "page_view.hpp"

namespace tour {

WebSession::WebSession() {
    // Every session change bumps revision_. The lambda holds this, so the destructor must unwatch
    // it.
    watch_ = session_.watch([this](unsigned) { ++revision_; });
    session_.set_loo_runner(this);
}

WebSession::~WebSession() {
    // Both runner pointers and the watch refer to this, so they are cleared here before session_
    // itself is destroyed after this body.
    session_.set_loo_runner(nullptr);
    session_.set_score_runner(nullptr);
    session_.unwatch(watch_);
}

void WebSession::score_elsewhere(bool on) {
    // The waiting job and the page's share are dropped in either mode, so a switch never leaves
    // behind a job made for the other mode.
    waiting_score_.reset();
    here_.reset();
    session_.set_score_runner(on ? this : nullptr);
}

emscripten::val WebSession::take_score_parts(int workers) {
    emscripten::val texts = emscripten::val::array();
    if (!waiting_score_) {
        return texts;
    }
    explore::ScoreParts parts = explore::split_score_job(*waiting_score_, workers);
    waiting_score_.reset();
    for (const explore::ScoreJob& part : parts.workers) {
        // A worker with no methods gets "" and no number, so the array keeps one entry per worker,
        // index by index.
        const bool empty = part.methods.empty();
        const int number = empty ? 0 : score_jobs_.add(part);
        texts.call<void>("push", empty ? std::string() : explore::score_job_text(number, part));
    }
    // An older share is dropped even when the new job gives the page nothing, so score_here never
    // runs a stale share.
    here_.reset();
    if (!parts.page.methods.empty()) {
        here_ = std::move(parts.page);
    }
    return texts;
}

bool WebSession::score_here() {
    if (!here_) {
        return false;
    }
    // The share is cleared before it runs, so a second call returns false.
    const explore::ScoreJob job = std::move(*here_);
    here_.reset();
    session_.take_rows(job, explore::run_score_job(job));
    return true;
}

bool WebSession::take_rows(const std::string& reply) {
    const auto rows = explore::read_rows(reply);
    // A reply is refused if its number is not found in score_jobs_ or its row count differs from
    // the job's methods, e.g. 3 rows for a 4-method job.
    const explore::ScoreJob* job = rows ? score_jobs_.find(rows->number) : nullptr;
    if (job == nullptr || rows->content.size() != job->methods.size()) {
        return false;
    }
    session_.take_rows(*job, rows->content);
    return true;
}

void WebSession::start(const explore::ScoreJob& job) {
    // A newer job replaces any that still waits, and notify is called at once, within this call.
    waiting_score_ = job;
    if (!on_score_job_.isUndefined()) {
        on_score_job_();
    }
}

std::string score_reply(const std::string& job) {
    const auto read = explore::read_score_job(job);
    if (!read) {
        // An unreadable job gives "".
        return {};
    }
    return explore::rows_text(read->number, explore::run_score_job(read->content));
}

std::string WebSession::open(const std::string& text) {
    explore::ParsedSetup parsed = explore::parse_setup(text);
    if (parsed.ok()) {
        // On failure the current document stays open and only the error goes back.
        session_.open(std::move(parsed.setup));
    }
    return parsed.error;
}

std::string WebSession::setup_text() const {
    return explore::setup_text(session_.setup());
}

std::string WebSession::link_text() const {
    return explore::compact_setup_text(session_.setup());
}

std::string WebSession::view() const {
    return view_json(session_);
}

std::string WebSession::scene(bool fit_estimate) {
    const explore::Scene scene = session_.scene(fit_estimate);
    // points_ is replaced on every call, so what points() handed out before refers to the old
    // data.
    points_ = scene_points(scene);
    return scene_json(scene);
}

emscripten::val WebSession::points() const {
    // typed_memory_view does not copy; it views points_ directly and is only good until points_
    // changes.
    return emscripten::val(emscripten::typed_memory_view(points_.size(), points_.data()));
}

std::string WebSession::value_line(double x, const std::string& decimal_separator) const {
    return explore::value_line(session_.setup(), session_.table(), x, decimal_separator);
}

std::string WebSession::scores_csv() const {
    return explore::score_csv(session_.table(), session_.loo_cells());
}

std::string WebSession::curves_csv() const {
    return explore::curves_csv(session_.table()).text;
}

std::string WebSession::curves_faults() const {
    std::string lines;
    // curves_csv is worked out again here, so the faults match the text only while the table is
    // unchanged.
    for (const std::string& fault : explore::curves_csv(session_.table()).faults) {
        lines += fault + "\n";
    }
    return lines;
}

emscripten::val WebSession::take_loo_job() {
    if (!waiting_loo_) {
        return emscripten::val::null();
    }
    const explore::LooJob job = std::move(*waiting_loo_);
    waiting_loo_.reset();
    // The job leaves waiting_loo_ as it is numbered, so it is handed out only once.
    const int number = loo_jobs_.add(job);
    emscripten::val handed = emscripten::val::object();
    handed.set("text", explore::loo_job_text(number, job));
    handed.set("number", number);
    handed.set("methods", static_cast<int>(job.methods.size()));
    return handed;
}

bool WebSession::take_loo_cells(const std::string& reply) {
    const auto read = explore::read_cells(reply);
    const explore::LooJob* job = read ? loo_jobs_.find(read->number) : nullptr;
    // first is 0 only when the reply did not read; job is then null and the check refuses the
    // reply.
    const std::size_t first = read ? read->content.first : 0;
    // The cells must fit after first. With 5 methods and first 3, 2 cells are taken and 3 are
    // refused.
    if (job == nullptr || first + read->content.cells.size() > job->methods.size()) {
        return false;
    }
    const auto methods = job->methods.begin() + static_cast<std::ptrdiff_t>(first);
    // The part keeps the layout and only the methods these cells belong to, in the same order.
    const explore::LooJob part{
        job->layout, {methods, methods + static_cast<std::ptrdiff_t>(read->content.cells.size())}};
    session_.take_loo(part, read->content.cells);
    return true;
}

void WebSession::start(const explore::LooJob& job) {
    // Unlike a score job, no callback runs here; the job just waits for take_loo_job.
    waiting_loo_ = job;
}

// A worker runs one method by index; an index outside the job gives "". The reply carries the
// index so take_loo_cells can place the cells.
std::string loo_reply(const std::string& job, int method) {
    const auto read = explore::read_loo_job(job);
    if (!read || method < 0 || static_cast<std::size_t>(method) >= read->content.methods.size()) {
        return {};
    }
    const auto index = static_cast<std::size_t>(method);
    const explore::LooJob one{read->content.layout, {read->content.methods[index]}};
    return explore::cells_text(read->number, {index, *explore::run_loo_job(one)});
}

std::string setup_error(const std::string& text) {
    // Parses only to report the error; nothing is opened.
    return explore::parse_setup(text).error;
}

}  // namespace tour
