/*
 * Runs a cross-validation job and turns any exception into a fault in each method's cell, so the
 * caller gets one cell per method, or nothing when the run was stopped. Progress reports folds
 * finished against folds planned.
 */
#include "explore/loo_job.hpp"

#include <atomic>
#include <exception>

namespace tour::explore {

std::vector<LooCell> every_cell_faulted(const LooJob& job, const std::string& why) {
    return std::vector<LooCell>(job.methods.size(),
                                LooCell{LooCell::Kind::fault, 0.0, why,
                                        "An unexpected error stopped the cross-validation."});
}

std::optional<std::vector<LooCell>> run_loo_job(const LooJob& job,
                                                const std::function<bool()>& stopped,
                                                const LooProgress& progress) {
    // The first and last stations are never left out, so with 21 stations and 3 methods the total
    // is 19 × 3 = 57 folds.
    const int inner = static_cast<int>(job.layout.stations.size()) - 2;
    const int total = inner > 0 ? inner * static_cast<int>(job.methods.size()) : 0;
    // Atomic because fold_done is called from inside parallel_for's work.
    std::atomic<int> done{0};
    const auto fold_done = [&] {
        const int now = ++done;
        if (progress) {
            progress(now, total);
        }
    };
    try {
        return leave_one_out(job.layout, job.methods, stopped, fold_done);
    } catch (const std::exception& error) {
        return every_cell_faulted(job, error.what());
    } catch (...) {
        return every_cell_faulted(job, "An unexpected error stopped the cross-validation.");
    }
}

}  // namespace tour::explore
