/*
 * A method runs on a fresh world built from the layout, through the tour's own procedure. The run
 * stops first on too few stations. Any RuntimeError raised on the way is caught and turned into an
 * exact fault text and a plain reason, and so are the solver messages that MessageTally collects.
 * evaluate scores the run and copies its errors. When asked, it also copies the grid estimate or
 * the Bezier curve, and for kriging the variance. estimate_at runs without scoring and reads one
 * position.
 */
#include "explore/evaluate.hpp"

#include <cmath>
#include <optional>

#include "display/scoring.hpp"
#include "explore/fault_text.hpp"
#include "methods/bezier.hpp"
#include "world/float_faults.hpp"
#include "world/runtime_error.hpp"

namespace tour::explore {

namespace {

// The solver's messages, collected instead of shown.
class MessageTally : public MessageSink {
  public:
    // Only the first text is kept, but every call is counted, so solver_text can give one message
    // with the number of positions that raised it.
    void message_box(const std::string& text) override {
        if (count_ == 0) {
            first_ = text;
        }
        ++count_;
    }
    int count() const { return count_; }
    const std::string& first() const { return first_; }

  private:
    std::string first_;
    int count_ = 0;
};

// The world after the method ran, or why it did not.
struct Run {
    World world;
    std::string fault;
    std::string reason;
};

// scored: also the errors against the true field, which a fold does not need.
Run run(const Layout& layout, const MethodChoice& method, Array1<double>* variance, bool scored) {
    const ProcedureSpec& spec = procedure_of(method);
    // An empty fault and reason are what mark the run as completed.
    Run result{layout_world(layout), {}, {}};
    if (static_cast<int>(layout.stations.size()) < spec.least_stations) {
        result.fault = too_few_text(spec.least_stations);
        result.reason = result.fault;
        return result;
    }
    World& world = result.world;
    // Position 0 starts at the first station's value; stations are numbered from 1 here.
    world.est(0) = world.statv(1);
    Picture scratch;
    MessageTally messages;
    // Kriging solves its 1001 systems with one elimination of its matrix:
    // the tour's bits and messages, at a fraction of the work.
    MethodContext context{
        world, scratch, 0, messages, KrigingThreads::one, variance, KrigingSolve::factored};
    try {
        // The watch spans both the procedure and calcerr's scoring and is checked once, after
        // both.
        const FloatFaultWatch watch;
        spec.run(context, method.values);
        if (scored && spec.fills_estimate) {
            calcerr(world, 0);
        }
        watch.check();
    } catch (const RuntimeError& error) {
        result.fault = fault_text(spec, error.fault(), world);
        result.reason = plain_fault_text(spec, error.fault(), world);
        return result;
    }
    // Solver messages only become the fault when no error was thrown.
    if (messages.count() > 0) {
        result.fault = solver_text(messages.first(), messages.count());
        result.reason = plain_solver_text(spec, world);
    }
    return result;
}

}  // namespace

Evaluation evaluate(const Layout& layout, const MethodChoice& method, Wanted wanted) {
    const ProcedureSpec& spec = procedure_of(method);
    // Only kriging gets a variance; for other methods a request for it is ignored.
    const bool with_variance = wanted.variance && spec.id == Procedure::kriging;
    std::optional<Array1<double>> variance;
    if (with_variance) {
        variance.emplace(kGridFirst, kGridLast);
    }
    // Holds the variance array's address when one was made, otherwise nullptr.
    Run done = run(layout, method, variance ? &*variance : nullptr, true);

    Evaluation evaluation;
    evaluation.fault = std::move(done.fault);
    evaluation.reason = std::move(done.reason);
    if (!evaluation.ran()) {
        return evaluation;
    }
    World& world = done.world;
    evaluation.rms = world.rmserr(0);
    evaluation.max = world.maxerr(0);
    if (!wanted.estimate) {
        return evaluation;
    }
    if (spec.fills_estimate) {
        // One entry per grid position: 1001 for positions 0 to 1000.
        evaluation.estimate.reserve(kGridLast + 1);
        for (int x = kGridFirst; x <= kGridLast; ++x) {
            evaluation.estimate.push_back(world.est(x));
        }
    } else {
        // A method that leaves the grid estimate unfilled gives the curve's (x, y) points instead.
        const BezierCurve curve = beziercurve(world);
        for (int i = kGridFirst; i <= kGridLast; ++i) {
            evaluation.curve.emplace_back(static_cast<float>(curve.x(i)),
                                          static_cast<float>(curve.y(i)));
        }
    }
    if (variance) {
        for (int x = kGridFirst; x <= kGridLast; ++x) {
            evaluation.variance.push_back((*variance)(x));
        }
    }
    return evaluation;
}

PointEstimate estimate_at(const Layout& layout, const MethodChoice& method, int x) {
    PointEstimate point;
    // Such a method is not run at all: there is no fault, and has_value stays false.
    if (!procedure_of(method).fills_estimate) {
        return point;
    }
    // Scoring is off here because one position needs no errors against the true field.
    Run done = run(layout, method, nullptr, false);
    point.fault = std::move(done.fault);
    point.reason = std::move(done.reason);
    if (point.fault.empty()) {
        point.has_value = true;
        point.value = done.world.est(x);
    }
    return point;
}

}  // namespace tour::explore
