/*
 * Builds the pieces of a setup and converts between them: tour scenario layouts, method choices
 * that are catalogue indices with parameter values, field names and scenarios, and a World built
 * from a layout. Every function that takes a catalogue index checks it against catalogue() and
 * throws subscript_out_of_range when it is out of range.
 */
#include "explore/setup.hpp"

#include "explore/parameters.hpp"
#include "world/runtime_error.hpp"

namespace tour::explore {

Field field_at(int index) {
    // A negative index cast to size_t becomes huge, so at() throws for it just as it does for 2 or
    // more.
    return kFields.at(static_cast<std::size_t>(index));
}

int field_index(Field field) {
    // Any field other than bump maps to 1, matching its place in kFields.
    return field == Field::bump ? 0 : 1;
}

std::string too_large_text(const std::string& name, const std::string& what, std::size_t largest) {
    // The shift truncates to whole MB: 1 << 20 gives "1", and 1.5 MB would also give "1".
    return name + ": is too large for " + what + " (over " + std::to_string(largest >> 20) + " MB)";
}

Layout preset_layout(int scenario) {
    World world;
    world.scenario = static_cast<std::int16_t>(scenario);
    // Scenario 2 has 12 stations and every other scenario has 21; setstations then places them in
    // the world's 1-based arrays.
    world.nstat = scenario == 2 ? 12 : 21;
    setstations(world);
    Layout layout;
    // Only scenario 3 uses the plateau field, and any other scenario number gets the bump.
    layout.field = scenario == 3 ? Field::plateau : Field::bump;
    for (int k = 1; k <= world.nstat; ++k) {
        layout.stations.push_back(static_cast<int>(world.statx(k)));
    }
    return layout;
}

Setup default_setup() {
    return Setup{preset_layout(1), tour_method(0), std::nullopt};
}

MethodChoice tour_method(int entry) {
    const auto entries = catalogue();
    if (entry < 0 || entry >= static_cast<int>(entries.size())) {
        throw RuntimeError(Fault::subscript_out_of_range);
    }
    // The values are copied from the entry's tour values, so a later change to one of them is no
    // longer a tour method.
    return MethodChoice{entry, entries[static_cast<std::size_t>(entry)].values};
}

const CatalogueEntry& entry_of(const MethodChoice& method) {
    const auto entries = catalogue();
    if (method.entry < 0 || method.entry >= static_cast<int>(entries.size())) {
        throw RuntimeError(Fault::subscript_out_of_range);
    }
    return entries[static_cast<std::size_t>(method.entry)];
}

const ProcedureSpec& procedure_of(const MethodChoice& method) {
    return procedurespec(entry_of(method).procedure);
}

bool same_choice(const MethodChoice& a, const MethodChoice& b) {
    const ProcedureSpec& spec = procedure_of(a);
    // Both sides must share a procedure before same_method compares values under that procedure's
    // spec.
    return procedure_of(b).id == spec.id && same_method(spec, a.values, b.values);
}

std::optional<int> matching_entry(const MethodChoice& method) {
    const ProcedureSpec& spec = procedure_of(method);
    const auto entries = catalogue();
    // The search is in catalogue order, so the first matching entry wins when several give the
    // same method.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].procedure == spec.id &&
            same_method(spec, entries[i].values, method.values)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

int first_entry(Procedure procedure) {
    const auto entries = catalogue();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].procedure == procedure) {
            return static_cast<int>(i);
        }
    }
    // This is reached only when the catalogue has no entry for the procedure.
    throw RuntimeError(Fault::subscript_out_of_range);
}

MethodChoice method_of(Procedure procedure, const ParameterValues& values) {
    MethodChoice method{first_entry(procedure), values};
    if (const auto entry = matching_entry(method)) {
        // A match returns the entry's own tour values, not the given ones. These may differ only
        // where a parameter does not apply, so equal methods are stored the same way.
        return tour_method(*entry);
    }
    return method;
}

std::string method_label(const MethodChoice& method) {
    return procedure_of(method).label(method.values);
}

std::int16_t field_scenario(Field field) {
    return field == Field::plateau ? 3 : 1;
}

const char* field_name(Field field) {
    return field == Field::plateau ? "plateau" : "bump";
}

const char* field_label(Field field) {
    return field == Field::plateau ? "Jump, plateau and kink" : "Bump";
}

float observed(Field field, int x) {
    return truth(field_scenario(field), static_cast<float>(x));
}

World layout_world(const Layout& layout) {
    // Only the count is checked here; order and end positions are left to whoever built the
    // layout.
    if (layout.stations.empty() || layout.stations.size() > kMaxStations) {
        throw RuntimeError(Fault::subscript_out_of_range);
    }
    World world;
    world.scenario = field_scenario(layout.field);
    world.nstat = static_cast<std::int16_t>(layout.stations.size());
    // World arrays are 1-based, so station k comes from stations[k-1]. Each observation is the
    // true field at that position, which makes the stations exact.
    for (int k = 1; k <= world.nstat; ++k) {
        world.statx(k) = static_cast<float>(layout.stations[static_cast<std::size_t>(k - 1)]);
        world.statv(k) = truth(world, world.statx(k));
    }
    return world;
}

Layout without_station(const Layout& layout, std::size_t index) {
    Layout fewer = layout;
    // An index past the end returns an unchanged copy instead of throwing.
    if (index < fewer.stations.size()) {
        fewer.stations.erase(fewer.stations.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return fewer;
}

}  // namespace tour::explore
