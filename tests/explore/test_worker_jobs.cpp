// The messages between the page and its Web Workers: jobs and replies read
// back as they were written, bit for bit, under their numbers; anything
// else is refused. A score job is shared out by cost with every row in one
// part, and a reply finds its job by number among those handed out lately.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "explore/numbered_jobs.hpp"
#include "explore/score_split.hpp"
#include "explore/scores.hpp"
#include "explore/worker_jobs.hpp"
#include "world/numerals.hpp"

namespace tour::explore {
namespace {

constexpr int kBezier = 3;
constexpr int kInvDist1 = 4;
constexpr int kKrigingBestFit = 28;
constexpr int kKrigingLinear = 29;

Layout small_layout() {
    return Layout{Field::bump, {0, 250, 500, 750, 1000}};
}

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

template <typename Number>
void expect_same_bits(const std::vector<Number>& a, const std::vector<Number>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(bits(a[i]), bits(b[i])) << i;
    }
}

void expect_same_rows(const std::vector<Evaluation>& a, const std::vector<Evaluation>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t row = 0; row < a.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(a[row].fault, b[row].fault);
        EXPECT_EQ(a[row].reason, b[row].reason);
        EXPECT_EQ(bits(a[row].rms), bits(b[row].rms));
        EXPECT_EQ(bits(a[row].max), bits(b[row].max));
        expect_same_bits(a[row].estimate, b[row].estimate);
        expect_same_bits(a[row].variance, b[row].variance);
        EXPECT_EQ(a[row].curve, b[row].curve);
    }
}

TEST(WorkerJobs, JobsReadBackWithTheirNumbersAndValues) {
    const Layout layout{Field::plateau, {0, 3, 500, 999, 1000}};
    MethodChoice own = tour_method(kInvDist1);
    own.values[0] = 2.7f;    // no short decimal
    own.values[1] = 0.001f;  // the displacement
    const MethodChoice bestfit = tour_method(kKrigingBestFit);
    const ScoreJob score{layout, {own, bestfit, tour_method(kBezier)}, {false, true, false}};
    const auto read_score = read_score_job(score_job_text(41, score));
    ASSERT_TRUE(read_score);
    EXPECT_EQ(read_score->number, 41);
    EXPECT_EQ(read_score->content, score);
    EXPECT_EQ(bits(read_score->content.methods[0].values[0]), bits(2.7f));

    const LooJob loo{layout, {own, bestfit}};
    const auto read_loo = read_loo_job(loo_job_text(7, loo));
    ASSERT_TRUE(read_loo);
    EXPECT_EQ(*read_loo, (Numbered<LooJob>{7, loo}));
    // The two kinds of job are told apart.
    EXPECT_FALSE(read_loo_job(score_job_text(7, score)));
    EXPECT_FALSE(read_score_job(loo_job_text(7, loo)));
}

TEST(WorkerJobs, RowsReadBackBitForBit) {
    explore::Setup setup = default_setup();
    setup.layout = small_layout();
    setup.method = tour_method(kKrigingLinear);  // estimate and variance
    setup.compare = tour_method(kBezier);        // the curve
    std::vector<Evaluation> rows = score_table(setup).rows;
    ASSERT_FALSE(rows[kKrigingLinear].variance.empty());
    ASSERT_FALSE(rows[kBezier].curve.empty());
    // Numbers no method gives, and a fault in words that hold what the
    // format separates with.
    Evaluation odd;
    odd.fault = "Run-time error: 11: Division by zero\nat line 3";
    odd.reason = "";
    odd.rms = -0.0f;
    odd.max = std::numeric_limits<float>::infinity();
    odd.estimate = {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                    7.038531e-26f, -1.0f / 3.0f};
    odd.variance = {0.1, 1.0 / 3.0, -0.0, std::numeric_limits<double>::denorm_min(),
                    std::numeric_limits<double>::max()};
    ASSERT_EQ(shortest_text(7.038531e-26f),
              "7.038531e-26");  // read as a double, it narrows to the next float
    rows.push_back(odd);

    const auto read = read_rows(rows_text(12, rows));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->number, 12);
    expect_same_rows(read->content, rows);
}

TEST(WorkerJobs, CellsReadBackBitForBit) {
    const LooCells cells{
        3,
        {LooCell{LooCell::Kind::value, 1.0 / 3.0, {}, {}},
         LooCell{LooCell::Kind::value, 0.1, {}, {}},
         LooCell{LooCell::Kind::fault, 0.0, "Without the station at 250: Overflow", "Too big: 1 2"},
         LooCell{LooCell::Kind::none, 0.0, {}, {}}}};
    const auto read = read_cells(cells_text(5, cells));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (Numbered<LooCells>{5, cells}));
    EXPECT_EQ(bits(read->content.cells[0].rms), bits(1.0 / 3.0));
    // A worker's cells are done: a pending one is refused.
    EXPECT_FALSE(read_cells(cells_text(5, {0, {LooCell{LooCell::Kind::pending, 0.0, {}, {}}}})));
}

TEST(WorkerJobs, EveryCutOfAMessageIsRefused) {
    const ScoreJob score{small_layout(), {tour_method(kInvDist1)}, {false}};
    const LooJob loo{small_layout(), {tour_method(kInvDist1)}};
    Evaluation row;
    row.fault = "a b";
    row.estimate = {0.5f};
    const std::string texts[] = {score_job_text(1, score), loo_job_text(1, loo),
                                 rows_text(1, {row}),
                                 cells_text(1, {0, {LooCell{LooCell::Kind::fault, 0, "x", "y"}}})};
    for (const std::string& text : texts) {
        for (std::size_t length = 0; length < text.size(); ++length) {
            const std::string_view cut(text.data(), length);
            EXPECT_FALSE(read_score_job(cut) || read_loo_job(cut) || read_rows(cut) ||
                         read_cells(cut))
                << cut;
        }
        EXPECT_FALSE(read_score_job(text + "1\n") || read_loo_job(text + "1\n") ||
                     read_rows(text + "1\n") || read_cells(text + "1\n"))
            << "a word too many";
    }
}

TEST(WorkerJobs, RefusesWhatNoSessionHandsOut) {
    const std::string layout = "field bump\nstations 3 0 500 1000\n";
    const std::string invdist = std::to_string(kInvDist1);
    const std::string shepard = std::to_string(first_entry(Procedure::shepard));
    EXPECT_TRUE(read_loo_job("loo-job 1\n" + layout + "methods 1\n" + invdist + " 1 0 0\n"));
    const std::vector<std::string> refused{
        "loo-job 1\nfield hill\nstations 3 0 500 1000\nmethods 0\n",       // no such field
        "loo-job 1\nfield bump\nstations 2 0 1000\nmethods 0\n",           // too few stations
        "loo-job 1\nfield bump\nstations 3 0 500 999\nmethods 0\n",        // not to the east end
        "loo-job 1\nfield bump\nstations 3 1 500 1000\nmethods 0\n",       // nor from the west end
        "loo-job 1\nfield bump\nstations 4 0 500 500 1000\nmethods 0\n",   // a station twice
        "loo-job 1\nfield bump\nstations 3 0 500 1000 1000\nmethods 0\n",  // one too many
        "loo-job -1\n" + layout + "methods 0\n",                           // no such number
        "loo-job 1\n" + layout + "methods 1\n" + std::to_string(catalogue().size()) +
            " 0 0 0\n",                                                   // no such entry
        "loo-job 1\n" + layout + "methods 1\n" + invdist + " 0 0 0\n",    // power 0
        "loo-job 1\n" + layout + "methods 1\n" + invdist + " 1 nan 0\n",  // NaN
        "loo-job 1\n" + layout + "methods 1\n" + shepard + " 1.5 0 0\n",  // 1.5 stations
        "loo-job 1\n" + layout + "methods 1\n" + invdist + " 1.0 0 0\n",  // not its shortest text
        "loo-job 1\n" + layout + "methods 1\n" + invdist + " 1 0 0 \n",   // an empty word
        "loo-job 1\n" + layout + "methods 2\n" + invdist + " 1 0 0\n",    // a method short
    };
    for (const std::string& job : refused) {
        EXPECT_FALSE(read_loo_job(job)) << job;
    }
    EXPECT_FALSE(read_score_job("score-job 1\n" + layout + "methods 1\n" + invdist +
                                " 2 1 0 0\n"));  // drawn is 0 or 1
    EXPECT_FALSE(read_rows("rows 1 1\nrow 0: 0: 1 2 estimate 0 curve 1 1 variance 0\n"));
    EXPECT_FALSE(read_rows("rows 1 1\nrow 50:ab 0: 1 2 estimate 0 curve 0 variance 0\n"));
    EXPECT_FALSE(read_cells("cells 1 0 1\nsome\n"));
    EXPECT_FALSE(read_cells("cells 1 64 1\nnone\n"));  // past the most methods a job holds
}

double cost_of(const ScoreJob& part) {
    double cost = 0.0;
    for (std::size_t i = 0; i < part.methods.size(); ++i) {
        cost += score_cost(part.methods[i]) * (part.drawn[i] ? 1.5 : 1.0);
    }
    return cost;
}

// Every row of the job is in one part, drawn as it was, the drawn ones on
// the page; the page took whatever fitted in its share, and no worker has
// more than one row's cost beyond another.
void expect_fair_split(const ScoreJob& job, const ScoreParts& parts) {
    std::vector<std::pair<int, bool>> rows;
    for (std::size_t i = 0; i < job.methods.size(); ++i) {
        rows.emplace_back(job.methods[i].entry, job.drawn[i]);
    }
    std::vector<std::pair<int, bool>> shared;
    std::vector<const ScoreJob*> all{&parts.page};
    for (const ScoreJob& part : parts.workers) {
        all.push_back(&part);
    }
    for (const ScoreJob* part : all) {
        ASSERT_EQ(part->methods.size(), part->drawn.size());
        EXPECT_EQ(part->layout, job.layout);
        for (std::size_t i = 0; i < part->methods.size(); ++i) {
            shared.emplace_back(part->methods[i].entry, part->drawn[i]);
        }
    }
    std::sort(rows.begin(), rows.end());
    std::sort(shared.begin(), shared.end());
    EXPECT_EQ(shared, rows);

    double least = std::numeric_limits<double>::max();
    double most = 0.0;
    double largest_row = 0.0;
    for (const ScoreJob& part : parts.workers) {
        EXPECT_EQ(std::count(part.drawn.begin(), part.drawn.end(), true), 0);
        for (const MethodChoice& method : part.methods) {
            EXPECT_GT(cost_of(parts.page) + score_cost(method), kPageShare);
            largest_row = std::max(largest_row, score_cost(method));
        }
        least = std::min(least, cost_of(part));
        most = std::max(most, cost_of(part));
    }
    EXPECT_LE(most - least, largest_row);
}

TEST(ScoreSplit, EveryRowGoesToOnePartAndTheDrawnOnesStayOnThePage) {
    ScoreJob job{preset_layout(1), {}, {}};
    for (int entry = 0; entry < static_cast<int>(catalogue().size()); ++entry) {
        job.methods.push_back(tour_method(entry));
        job.drawn.push_back(false);
    }
    for (const int workers : {1, 2}) {
        SCOPED_TRACE(workers);
        const ScoreParts parts = split_score_job(job, workers);
        ASSERT_EQ(parts.workers.size(), static_cast<std::size_t>(workers));
        expect_fair_split(job, parts);
        EXPECT_FALSE(parts.page.methods.empty());
        EXPECT_LE(cost_of(parts.page), kPageShare);
    }
    // The rows the plot draws stay on the page, whatever they cost.
    job.drawn[kKrigingBestFit] = true;
    job.drawn[kKrigingLinear] = true;
    const ScoreParts drawn = split_score_job(job, 2);
    expect_fair_split(job, drawn);
    EXPECT_EQ(std::count(drawn.page.drawn.begin(), drawn.page.drawn.end(), true), 2);
    // Without workers the page scores every row.
    EXPECT_EQ(split_score_job(job, 0).page.methods.size(), job.methods.size());
}

TEST(NumberedJobs, FindsTheJobsHandedOutLatelyByNumber) {
    NumberedJobs<std::string> jobs(2);
    const int first = jobs.add("first");
    const int second = jobs.add("second");
    EXPECT_NE(first, second);
    EXPECT_NE(first, 0);
    ASSERT_NE(jobs.find(first), nullptr);
    EXPECT_EQ(*jobs.find(first), "first");
    EXPECT_EQ(jobs.find(0), nullptr);
    const int third = jobs.add("third");
    EXPECT_EQ(jobs.find(first), nullptr);  // forgotten
    EXPECT_EQ(*jobs.find(second), "second");
    EXPECT_EQ(*jobs.find(third), "third");
}

}  // namespace
}  // namespace tour::explore
