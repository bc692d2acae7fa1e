/*
 * Estimates a rough cost for each method and shares a score job out greedily. Methods are taken
 * costliest first: drawn ones always go to the page, and the others go to the page until its share
 * is used, then each to the currently cheapest worker. Every worker part carries the job's layout,
 * even when it receives no methods.
 */
#include "explore/score_split.hpp"

#include <algorithm>
#include <numeric>

namespace tour::explore {

double score_cost(const MethodChoice& method) {
    // Only kriging and orvelmethod depend on a value, the first and the second respectively;
    // invdist and expave fall through to 0.13.
    switch (entry_of(method).procedure) {
        case Procedure::kriging:
            return method.values[0] == 0.0f ? 2.3 : 1.0;  // the best fit, or the linear model
        case Procedure::orvelmethod:
            return method.values[1] == 1.0f ? 0.7 : 1.25;  // by its shadow exponent
        case Procedure::shepard:
            return 0.6;
        case Procedure::polyfit:
            return 0.3;
        case Procedure::localinvdist:
            return 0.26;
        case Procedure::gaussave:
            return 0.16;
        case Procedure::cressman:
            return 0.15;
        case Procedure::bezier:
            return 0.11;
        case Procedure::cubicspline:
        case Procedure::nearneighb:
        case Procedure::linint:
            return 0.06;
        case Procedure::invdist:
        case Procedure::expave:
            break;
    }
    return 0.13;
}

ScoreParts split_score_job(const ScoreJob& job, int workers) {
    ScoreParts parts;
    parts.page.layout = job.layout;
    // A negative worker count is treated as none.
    parts.workers.assign(static_cast<std::size_t>(std::max(workers, 0)),
                         ScoreJob{job.layout, {}, {}});
    std::vector<double> costs(parts.workers.size(), 0.0);
    double page_cost = 0.0;

    std::vector<std::size_t> order(job.methods.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // stable_sort keeps the job's order among methods of equal cost.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return score_cost(job.methods[a]) > score_cost(job.methods[b]);
    });
    for (const std::size_t index : order) {
        const bool drawn = index < job.drawn.size() && job.drawn[index];
        // With two workers, an undrawn best-fit kriging (2.3) exceeds the page share of 1.2 and
        // goes to worker 0. A following 1.25 goes to worker 1, whose cost is 0, and a 0.6 then
        // stays on the page.
        const double cost = score_cost(job.methods[index]) * (drawn ? 1.5 : 1.0);
        ScoreJob* part = &parts.page;
        // Drawn rows never leave the page, so the page's cost can pass kPageShare.
        if (!drawn && page_cost + cost > kPageShare && !parts.workers.empty()) {
            const auto least = std::min_element(costs.begin(), costs.end());
            part = &parts.workers[static_cast<std::size_t>(least - costs.begin())];
            *least += cost;
        } else {
            page_cost += cost;
        }
        part->methods.push_back(job.methods[index]);
        part->drawn.push_back(drawn);
    }
    return parts;
}

}  // namespace tour::explore
