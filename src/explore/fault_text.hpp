// Why a method could not run on a layout, in two forms: the exact fault for
// the log, the tooltip and the files (the run-time error, where it first
// shows, and what it means for the method), and the same in plain words for
// a student, which the table's row, the plot's notes and a lesson show.
#pragma once

#include <string>

#include "tour/catalogue.hpp"
#include "world/runtime_error.hpp"

namespace tour::explore {

// The fault, with the first grid position or lag where the world it left
// holds a value that is not a number or infinite, and the procedure's
// reason for that fault where it has one: for a weighted average, a 0/0
// means that every weight underflowed to 0 there.
std::string fault_text(const ProcedureSpec& spec, Fault fault, const World& world);
// "Every station is too far from x = 273: all its weights come out as 0."
std::string plain_fault_text(const ProcedureSpec& spec, Fault fault, const World& world);

// The equation solver's first message and how many positions showed one.
std::string solver_text(const std::string& first, int count);
// Why the solver found no solution, in words: for kriging, stations that all
// observe the same value leave the variogram 0 everywhere.
std::string plain_solver_text(const ProcedureSpec& spec, const World& world);

// Too few stations for the procedure; the same in both forms.
std::string too_few_text(int least);

// A drawn method that cannot run on the layout: "Gauss-Ave (10) (chosen)
// cannot run on this layout: every station ...". role is "chosen" or
// "compared".
std::string cannot_run_text(const std::string& label, const char* role, const std::string& why);

// A sentence as the end of another: its first letter small.
std::string lowered_first(std::string sentence);

}  // namespace tour::explore
