// The messages between the page and its Web Workers: a score job or a
// leave-one-out job with the number it was handed out under, and a worker's
// reply, which names that number. Plain text of space- or newline-separated
// words; strings as their length in bytes, ':' and the bytes; floats and
// doubles in the fewest digits that read back as the same bits.
//
//   score-job 7                      loo-job 8
//   field bump                       field bump
//   stations 3 0 500 1000            stations 3 0 500 1000
//   methods 1                        methods 1
//   4 0 2.5 0 0                      4 2.5 0 0
//     (entry, drawn, 3 values)         (entry, 3 values)
//
//   rows 7 1                         cells 8 0 1
//   row 0: 0: 0.1 0.2 estimate 0 curve 0 variance 0
//                                    value 0.05
//     (fault, reason, rms, max,        (from method 0, 1 cell: "value" rms,
//      the drawn rows' numbers)        "fault" fault reason, or "none")
//
// The readers are strict: anything but what the writers write (a method's
// values outside their ranges, a layout that breaks the rules, a word too
// many) is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explore/loo_job.hpp"
#include "explore/score_job.hpp"

namespace tour::explore {

// Jobs and replies hold at most this many methods.
inline constexpr std::size_t kMostJobMethods = 64;

template <typename Content>
struct Numbered {
    int number = 0;
    Content content;
    friend bool operator==(const Numbered&, const Numbered&) = default;
};

std::string score_job_text(int number, const ScoreJob& job);
std::optional<Numbered<ScoreJob>> read_score_job(std::string_view text);

// The rows of a score job, one per method in its order.
std::string rows_text(int number, const std::vector<Evaluation>& rows);
std::optional<Numbered<std::vector<Evaluation>>> read_rows(std::string_view text);

std::string loo_job_text(int number, const LooJob& job);
std::optional<Numbered<LooJob>> read_loo_job(std::string_view text);

// Cells of a leave-one-out job for its methods from first on.
struct LooCells {
    std::size_t first = 0;
    std::vector<LooCell> cells;
    friend bool operator==(const LooCells&, const LooCells&) = default;
};
std::string cells_text(int number, const LooCells& cells);
std::optional<Numbered<LooCells>> read_cells(std::string_view text);

}  // namespace tour::explore
