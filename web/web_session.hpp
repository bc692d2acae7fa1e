// The explorer session as the page sees it: the page forwards its gestures
// and reads back what the session holds as JSON text (page_view.hpp), the
// plot's points as a typed array. Score and leave-one-out jobs wait here
// until the page hands them to its Web Workers, each under a number
// (explore/worker_jobs.hpp); a worker's reply names it and is taken for the
// job kept under it.
#pragma once

#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "explore/numbered_jobs.hpp"
#include "explore/session.hpp"

namespace tour {

class WebSession : public explore::LooRunner, public explore::ScoreRunner {
  public:
    WebSession();
    ~WebSession() override;
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // A setup's JSON text opened as a new document; returns "" or what is
    // wrong with the text, and then nothing changes.
    std::string open(const std::string& text);
    std::string setup_text() const;
    // The setup in one line, for a link.
    std::string link_text() const;
    void mark_saved() { session_.mark_saved(); }

    std::string view() const;
    // The scene's JSON; its points stay in points() until the next call.
    std::string scene(bool fit_estimate);
    emscripten::val points() const;
    // The line under the plot for the position x.
    std::string value_line(double x, const std::string& decimal_separator) const;
    // Counts the changes the session told of: a page redraws when it moved.
    int revision() const { return revision_; }
    // Whether every row of the table has its errors, as view()'s "tableReady".
    bool table_ready() const { return session_.table_ready(); }

    explore::Session& session() { return session_; }

    // The files the page writes. The table waits for every leave-one-out
    // cell: call it once view()'s "looReady" is true.
    std::string scores_csv() const;
    std::string curves_csv() const;
    std::string curves_faults() const;  // one line each; "" when none

    // The leave-one-out job for the Web Workers, or null when none waits:
    // {text, number, methods}, methods being how many it has.
    emscripten::val take_loo_job();
    // A worker's cells (loo_reply); false if they are not valid or not for a
    // job handed out lately.
    bool take_loo_cells(const std::string& reply);

    // Whether rows of the table are scored in the page's Web Workers: the
    // rows of an edit then wait for take_rows. Off, the session scores them
    // itself (those waiting at once).
    void score_elsewhere(bool on);
    // notify() is called as soon as a score job waits, in the middle of the
    // gesture that made it, so that the workers start before the page draws.
    void on_score_job(emscripten::val notify) { on_score_job_ = std::move(notify); }
    // The waiting score job shared out by cost (explore/score_split.hpp): one
    // text per worker, "" for a worker without rows, and the page's share
    // kept for score_here(); an empty array when no job waits.
    emscripten::val take_score_parts(int workers);
    // Scores the page's share of the newest job, unless done; whether rows
    // were handed to the session.
    bool score_here();
    // A worker's rows (score_reply); false if they are not valid or not for
    // a job handed out lately.
    bool take_rows(const std::string& reply);

  private:
    void start(const explore::LooJob& job) override;
    void start(const explore::ScoreJob& job) override;

    explore::Session session_;
    int watch_ = 0;
    int revision_ = 0;
    std::optional<explore::LooJob> waiting_loo_;
    std::optional<explore::ScoreJob> waiting_score_;
    std::optional<explore::ScoreJob> here_;  // the page's share of the newest score job
    explore::NumberedJobs<explore::LooJob> loo_jobs_;
    explore::NumberedJobs<explore::ScoreJob> score_jobs_;
    emscripten::val on_score_job_ = emscripten::val::undefined();
    std::vector<double> points_;
};

// What the page's Web Workers run: the rows of a score job, the cells of
// one method of a leave-one-out job (by its index), as reply text; "" if the
// job is not valid.
std::string score_reply(const std::string& job);
std::string loo_reply(const std::string& job, int method);

// Whether a text is a valid setup: "" or what is wrong, where.
std::string setup_error(const std::string& text);

}  // namespace tour
