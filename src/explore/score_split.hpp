// A score job shared out between the page and its Web Workers by what its
// methods cost: the page keeps the rows it draws and a small share, the
// workers get the rest, balanced.
#pragma once

#include <vector>

#include "explore/score_job.hpp"

namespace tour::explore {

// What scoring a method costs, roughly, in milliseconds of WebAssembly under
// Node with 21 stations; a drawn row costs half as much again.
double score_cost(const MethodChoice& method);

// The page scores this much of a job itself, after it has drawn what it
// draws: the workers' rows come last in a frame, and the page would wait for
// them anyway.
inline constexpr double kPageShare = 1.2;

struct ScoreParts {
    ScoreJob page;
    std::vector<ScoreJob> workers;  // one per worker, some maybe without methods
};

// The drawn rows go to the page; the others, the costliest first (in the
// job's order among equal costs), to the page while its share holds them,
// else to the worker with the least cost so far (the first of equals). Every
// method of the job is in one part, drawn as in the job. Without workers the
// page scores every row.
ScoreParts split_score_job(const ScoreJob& job, int workers);

}  // namespace tour::explore
