/*
 * A failed run gets two texts here: an exact one for logs, tooltips and files, and a plain one for
 * a student. Both find the place through first_non_number, which scans the variogram model's lags
 * before the grid estimate. The exact text joins the generic fault message, that place and, where
 * one is known, the procedure's reason. The plain text picks a sentence by procedure and fault and
 * falls back to one sentence per fault. Solver messages, too few stations and a method that cannot
 * run have their own builders.
 */
#include "explore/fault_text.hpp"

#include <cmath>

namespace tour::explore {

namespace {

bool weighted_average(Procedure procedure) {
    // These four procedures share the weighted-average readings of a 0/0 and of an overflow.
    return procedure == Procedure::invdist || procedure == Procedure::orvelmethod ||
           procedure == Procedure::gaussave || procedure == Procedure::expave;
}

// What the fault means for the procedure, where that is known.
const char* reason(Procedure procedure, Fault fault) {
    // Returns nullptr when the procedure has no reason for this fault; fault_text then ends after
    // the place.
    if (weighted_average(procedure)) {
        if (fault == Fault::invalid_operation) {
            return "all its weights underflow to 0";
        }
        if (fault == Fault::overflow) {
            return "a weight exceeds the single-precision range";
        }
    }
    if (procedure == Procedure::polyfit && fault == Fault::overflow) {
        return "the polynomial exceeds the single-precision range";
    }
    if (procedure == Procedure::kriging && fault == Fault::invalid_operation) {
        return "no pair of stations lies closer than the variogram radius to this lag";
    }
    return nullptr;
}

// Where the world first holds no number: a lag of the variogram model (a
// model without a number spoils every kriging system after it, so it is
// looked at first) or a grid position.
struct Place {
    enum class Kind { none, lag, position };
    Kind kind = Kind::none;
    int at = 0;
};

Place first_non_number(const World& world) {
    // Lags are scanned over the same kGridFirst to kGridLast range as the positions.
    for (int lag = kGridFirst; lag <= kGridLast; ++lag) {
        if (!std::isfinite(world.vgmodel(lag))) {
            return {Place::Kind::lag, lag};
        }
    }
    for (int x = kGridFirst; x <= kGridLast; ++x) {
        if (!std::isfinite(world.est(x))) {
            return {Place::Kind::position, x};
        }
    }
    // Kind none when every value is finite, and where() then adds nothing.
    return {};
}

// " at lag 12", " at x = 274", or nothing.
std::string where(const Place& place) {
    switch (place.kind) {
        case Place::Kind::lag:
            return " at lag " + std::to_string(place.at);
        case Place::Kind::position:
            return " at x = " + std::to_string(place.at);
        case Place::Kind::none:
            break;
    }
    return {};
}

// Whether every station observes the same value.
bool one_value(const World& world) {
    // Stations count from 1, and each is compared with the first; one station, or none, counts as
    // one value.
    for (int i = 2; i <= world.nstat; ++i) {
        if (world.statv(i) != world.statv(1)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string fault_text(const ProcedureSpec& spec, Fault fault, const World& world) {
    // A kriging invalid operation whose model has no number at lag 12 reads: the fault message,
    // then " at lag 12: no pair of stations lies closer than the variogram radius to this lag."
    std::string text = fault_message(fault) + where(first_non_number(world));
    if (const char* why = reason(spec.id, fault)) {
        text += ": ";
        text += why;
    }
    return text + ".";
}

std::string plain_fault_text(const ProcedureSpec& spec, Fault fault, const World& world) {
    const Place place = first_non_number(world);
    const std::string at = where(place);
    // Names the position only when a grid position was found; a lag or no place gives the general
    // sentence.
    if (weighted_average(spec.id) && fault == Fault::invalid_operation) {
        return place.kind == Place::Kind::position
                   ? "Every station is too far from x = " + std::to_string(place.at) +
                         ": all its weights come out as 0."
                   : "Every station is too far away: all its weights come out as 0.";
    }
    if (weighted_average(spec.id) && fault == Fault::overflow) {
        return "Its weights grow beyond the largest number the computer can hold" + at + ".";
    }
    if (spec.id == Procedure::polyfit && fault == Fault::overflow) {
        return "The polynomial grows beyond the largest number the computer can hold" + at + ".";
    }
    if (spec.id == Procedure::kriging && fault == Fault::invalid_operation) {
        return place.kind == Place::Kind::lag
                   ? "No pair of stations is close enough to lag " + std::to_string(place.at) +
                         " for the fitted variogram."
                   : "No pair of stations is close enough to a lag for the fitted variogram.";
    }
    // Fault kinds the procedure gives no meaning to; an out-of-range subscript leaves the switch
    // for the room sentence.
    switch (fault) {
        case Fault::division_by_zero:
            return "It would divide by zero" + at + ".";
        case Fault::overflow:
            return "A number grows beyond the largest the computer can hold" + at + ".";
        case Fault::invalid_operation:
            return "It cannot compute a value" + at + ".";
        case Fault::subscript_out_of_range:
            break;
    }
    return "It needs more room than it has for this layout.";
}

std::string solver_text(const std::string& first, int count) {
    // One position gives "(at 1 position)", and three give "(at 3 positions)".
    return first + " (at " + std::to_string(count) + (count == 1 ? " position)" : " positions)");
}

std::string plain_solver_text(const ProcedureSpec& spec, const World& world) {
    if (spec.id != Procedure::kriging) {
        return "Its equations have no single solution on this layout.";
    }
    // Only kriging checks whether every station observes the same value.
    if (one_value(world)) {
        return "Every station observes the same value, so the variogram is 0 and kriging's "
               "equations have no single solution.";
    }
    return "Kriging's equations have no single solution with this variogram.";
}

std::string too_few_text(int least) {
    return "Needs at least " + std::to_string(least) + " stations.";
}

std::string lowered_first(std::string sentence) {
    // Only the ASCII capitals A to Z are lowered; an empty sentence comes back empty.
    if (!sentence.empty() && sentence[0] >= 'A' && sentence[0] <= 'Z') {
        sentence[0] = static_cast<char>(sentence[0] - 'A' + 'a');
    }
    return sentence;
}

std::string cannot_run_text(const std::string& label, const char* role, const std::string& why) {
    // With label "X", role "chosen" and a reason, the result is "X (chosen) cannot run on this
    // layout: " followed by the reason.
    return label + " (" + role + ") cannot run on this layout: " + why;
}

}  // namespace tour::explore
