/*
 * Turns score jobs and leave-one-out jobs, and the workers' replies to them, into word text and
 * back again. Each writer puts a head word and the job number first, then the content through a
 * WordWriter. Each reader goes through numbered, which checks the head, reads the number and the
 * content with a WordReader and requires the text to end there. A WordReader::Malformed thrown at
 * any point becomes nullopt. The readers bound every count and value they read, so text the
 * writers would not produce is refused.
 */
#include "explore/worker_jobs.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "explore/job_words.hpp"
#include "explore/parameters.hpp"

namespace tour::explore {

namespace {

// The job number is read as a whole from 0 up to this, so it always fits the int in Numbered.
constexpr long long kMostNumber = std::numeric_limits<int>::max();
// The most numbers in an estimate, a curve or a variance: one per grid position.
constexpr long long kMostValues = kGridLast - kGridFirst + 1;

void write_layout(WordWriter& out, const Layout& layout) {
    out.word("field").word(field_name(layout.field)).line();
    out.word("stations").whole(static_cast<long long>(layout.stations.size()));
    for (const int x : layout.stations) {
        out.whole(x);
    }
    out.line();
}

// 3 to 21 whole positions, increasing, from the west end to the east end.
Layout read_layout(WordReader& in) {
    Layout layout;
    in.expect("field");
    const std::string_view name = in.word();
    // The name is matched against kFields through field_name, the same text write_layout writes.
    // An unknown name is malformed.
    const auto field = std::find_if(kFields.begin(), kFields.end(),
                                    [&](Field f) { return name == field_name(f); });
    if (field == kFields.end()) {
        throw WordReader::Malformed{};
    }
    layout.field = *field;
    in.expect("stations");
    const auto count = in.whole(kLeastStations, kMostStations);
    for (long long i = 0; i < count; ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == count;
        // The first station must be exactly kWestEnd and the last exactly kEastEnd. Each one
        // between runs from one past the previous station up to kEastEnd - 1, which keeps the list
        // strictly increasing. For "stations 3 0 500 1000", 500 must lie between 0 + 1 and
        // kEastEnd - 1.
        const int least = first ? kWestEnd : (last ? kEastEnd : layout.stations.back() + 1);
        const int most = first ? kWestEnd : (last ? kEastEnd : kEastEnd - 1);
        layout.stations.push_back(static_cast<int>(in.whole(least, most)));
    }
    return layout;
}

// Only the values are written here. The caller writes the entry first, because a score job puts
// the drawn flag between the entry and the values.
void write_method(WordWriter& out, const MethodChoice& method) {
    for (const float value : method.values) {
        out.single(value);
    }
}

// A catalogue entry and its procedure's values: those that apply within
// their ranges, the others finite.
MethodChoice read_method(WordReader& in, long long entry) {
    MethodChoice method;
    method.entry = static_cast<int>(entry);
    for (float& value : method.values) {
        value = in.single();
    }
    const ProcedureSpec& spec = procedure_of(method);
    for (int i = 0; i < kMaxParameters; ++i) {
        const float value = method.values[static_cast<std::size_t>(i)];
        // A value is range-checked only when its index is below the procedure's parameter count
        // and parameter_applies says it is in use for these values. Every other slot must still be
        // finite, so NaN or infinity never gets through.
        const bool checked = i < spec.parameter_count && parameter_applies(spec, i, method.values);
        if (checked ? !value_allowed(spec.parameters[static_cast<std::size_t>(i)], value)
                    : !std::isfinite(value)) {
            throw WordReader::Malformed{};
        }
    }
    return method;
}

// An entry indexes the catalogue, from 0 to its size less one.
long long read_entry(WordReader& in) {
    return in.whole(0, static_cast<long long>(catalogue().size()) - 1);
}

long long read_count(WordReader& in, const char* what) {
    in.expect(what);
    return in.whole(0, static_cast<long long>(kMostJobMethods));
}

// in.end() makes one trailing word refuse the whole message. Only Malformed is caught, wherever
// read throws it.
template <typename Content, typename Read>
std::optional<Numbered<Content>> numbered(std::string_view text, const char* head, Read read) {
    try {
        WordReader in(text);
        in.expect(head);
        Numbered<Content> message;
        message.number = static_cast<int>(in.whole(0, kMostNumber));
        message.content = read(in);
        in.end();
        return message;
    } catch (const WordReader::Malformed&) {
        return std::nullopt;
    }
}

// Writes "<what> <count>", then each value through write, so floats and doubles can each keep
// their own form.
template <typename Number, typename Write>
void write_values(WordWriter& out, const char* what, const std::vector<Number>& values,
                  Write write) {
    out.word(what).whole(static_cast<long long>(values.size()));
    for (const Number value : values) {
        write(value);
    }
}

// The count is bounded by kMostValues before the loop runs, so a message can never claim more
// values than there are grid positions.
template <typename Number, typename Read>
std::vector<Number> read_values(WordReader& in, const char* what, Read read) {
    in.expect(what);
    const auto count = in.whole(0, kMostValues);
    std::vector<Number> values;
    for (long long i = 0; i < count; ++i) {
        values.push_back(read());
    }
    return values;
}

}  // namespace

// Each method is written as its entry, a drawn flag of 1 or 0, then its values. When drawn is
// shorter than methods, 0 is written for the rest, so the reader always gets one flag per method.
std::string score_job_text(int number, const ScoreJob& job) {
    WordWriter out;
    out.word("score-job").whole(number).line();
    write_layout(out, job.layout);
    out.word("methods").whole(static_cast<long long>(job.methods.size())).line();
    for (std::size_t i = 0; i < job.methods.size(); ++i) {
        out.whole(job.methods[i].entry).whole(i < job.drawn.size() && job.drawn[i] ? 1 : 0);
        write_method(out, job.methods[i]);
        out.line();
    }
    return out.take();
}

std::optional<Numbered<ScoreJob>> read_score_job(std::string_view text) {
    return numbered<ScoreJob>(text, "score-job", [](WordReader& in) {
        ScoreJob job;
        job.layout = read_layout(in);
        const auto count = read_count(in, "methods");
        for (long long i = 0; i < count; ++i) {
            const long long entry = read_entry(in);
            job.drawn.push_back(in.whole(0, 1) == 1);
            job.methods.push_back(read_method(in, entry));
        }
        return job;
    });
}

// Writes "rows <number> <count>", then one line per Evaluation: fault and reason as
// length-prefixed text, rms and max as singles, the estimate, the curve as counted x y pairs, and
// the variance as doubles.
std::string rows_text(int number, const std::vector<Evaluation>& rows) {
    WordWriter out;
    out.word("rows").whole(number).whole(static_cast<long long>(rows.size())).line();
    for (const Evaluation& e : rows) {
        out.word("row").text(e.fault).text(e.reason).single(e.rms).single(e.max);
        write_values(out, "estimate", e.estimate, [&](float v) { out.single(v); });
        out.word("curve").whole(static_cast<long long>(e.curve.size()));
        for (const auto& [x, y] : e.curve) {
            out.single(x).single(y);
        }
        write_values(out, "variance", e.variance, [&](double v) { out.real(v); });
        out.line();
    }
    return out.take();
}

std::optional<Numbered<std::vector<Evaluation>>> read_rows(std::string_view text) {
    return numbered<std::vector<Evaluation>>(text, "rows", [](WordReader& in) {
        // The row count has no head word of its own, because it follows the number on the "rows"
        // line.
        const auto count = in.whole(0, static_cast<long long>(kMostJobMethods));
        std::vector<Evaluation> rows;
        for (long long i = 0; i < count; ++i) {
            in.expect("row");
            Evaluation e;
            e.fault = in.text();
            e.reason = in.text();
            e.rms = in.single();
            e.max = in.single();
            e.estimate = read_values<float>(in, "estimate", [&] { return in.single(); });
            in.expect("curve");
            const auto points = in.whole(0, kMostValues);
            for (long long p = 0; p < points; ++p) {
                // x is read into a variable first, because the two reads inside emplace_back's
                // arguments would run in an unspecified order.
                const float x = in.single();
                e.curve.emplace_back(x, in.single());
            }
            e.variance = read_values<double>(in, "variance", [&] { return in.real(); });
            rows.push_back(std::move(e));
        }
        return rows;
    });
}

std::string loo_job_text(int number, const LooJob& job) {
    WordWriter out;
    out.word("loo-job").whole(number).line();
    write_layout(out, job.layout);
    out.word("methods").whole(static_cast<long long>(job.methods.size())).line();
    for (const MethodChoice& method : job.methods) {
        out.whole(method.entry);
        write_method(out, method);
        out.line();
    }
    return out.take();
}

std::optional<Numbered<LooJob>> read_loo_job(std::string_view text) {
    return numbered<LooJob>(text, "loo-job", [](WordReader& in) {
        LooJob job;
        job.layout = read_layout(in);
        const auto count = read_count(in, "methods");
        for (long long i = 0; i < count; ++i) {
            job.methods.push_back(read_method(in, read_entry(in)));
        }
        return job;
    });
}

// Writes "cells <number> <first> <count>", then one line per cell: its kind word followed by that
// kind's fields.
std::string cells_text(int number, const LooCells& cells) {
    WordWriter out;
    out.word("cells").whole(number).whole(static_cast<long long>(cells.first));
    out.whole(static_cast<long long>(cells.cells.size())).line();
    for (const LooCell& cell : cells.cells) {
        switch (cell.kind) {
            case LooCell::Kind::value:
                out.word("value").real(cell.rms);
                break;
            case LooCell::Kind::fault:
                out.word("fault").text(cell.fault).text(cell.reason);
                break;
            case LooCell::Kind::none:
                out.word("none");
                break;
            case LooCell::Kind::pending:  // never a worker's: read_cells refuses it
                out.word("pending");
                break;
        }
        out.line();
    }
    return out.take();
}

std::optional<Numbered<LooCells>> read_cells(std::string_view text) {
    return numbered<LooCells>(text, "cells", [](WordReader& in) {
        LooCells cells;
        const auto most = static_cast<long long>(kMostJobMethods);
        // first runs from 0 to kMostJobMethods - 1, and count is capped at kMostJobMethods -
        // first, so first + count never passes kMostJobMethods. For example, first 60 allows at
        // most 4 cells.
        cells.first = static_cast<std::size_t>(in.whole(0, most - 1));
        const auto count = in.whole(0, most - static_cast<long long>(cells.first));
        for (long long i = 0; i < count; ++i) {
            LooCell cell;
            const std::string_view kind = in.word();
            if (kind == "value") {
                cell.kind = LooCell::Kind::value;
                cell.rms = in.real();
            } else if (kind == "fault") {
                cell.kind = LooCell::Kind::fault;
                cell.fault = in.text();
                cell.reason = in.text();
            } else if (kind != "none") {
                throw WordReader::Malformed{};
            }
            cells.cells.push_back(std::move(cell));
        }
        return cells;
    });
}

}  // namespace tour::explore
