// Jobs handed out under numbers, the last few of them kept: a worker's reply
// names the number of its job and finds the job here, as it was handed out.
#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace tour::explore {

template <typename Job>
class NumberedJobs {
  public:
    explicit NumberedJobs(std::size_t kept = 16) : kept_(kept) {}

    // The job's number, never 0; it forgets the oldest one beyond those kept.
    int add(Job job) {
        if (jobs_.size() >= kept_ && !jobs_.empty()) {
            jobs_.erase(jobs_.begin());
        }
        last_ = last_ == std::numeric_limits<int>::max() ? 1 : last_ + 1;
        jobs_.emplace_back(last_, std::move(job));
        return last_;
    }

    // The job handed out under the number, or nullptr if it is not kept.
    const Job* find(int number) const {
        for (const auto& [n, job] : jobs_) {
            if (n == number) {
                return &job;
            }
        }
        return nullptr;
    }

  private:
    std::size_t kept_;
    int last_ = 0;
    std::vector<std::pair<int, Job>> jobs_;
};

}  // namespace tour::explore
