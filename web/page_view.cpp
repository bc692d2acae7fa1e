#include "page_view.hpp"

#include "explore/parameters.hpp"
#include "explore/setup_reading.hpp"

namespace tour {

using namespace explore;

namespace {

const char* kind_name(LooCell::Kind kind) {
    switch (kind) {
        case LooCell::Kind::value:
            return "value";
        case LooCell::Kind::fault:
            return "fault";
        case LooCell::Kind::pending:
            return "pending";
        case LooCell::Kind::none:
            break;
    }
    return "none";
}

Json colour_json(Rgb colour) {
    return Json::array({colour.r, colour.g, colour.b});
}

Json or_null(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json stations_json(const Session& session) {
    const Layout& layout = session.layout();
    const auto& s = layout.stations;
    Json stations = Json::array();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool fixed = i == 0 || i + 1 == s.size();
        stations.push_back({{"x", s[i]},
                            {"value", observed(layout.field, s[i])},
                            {"least", fixed ? s[i] : s[i - 1] + 1},
                            {"most", fixed ? s[i] : s[i + 1] - 1},
                            {"fixed", fixed}});
    }
    return stations;
}

Json parameters_json(const MethodChoice& method) {
    const ProcedureSpec& spec = procedure_of(method);
    Json parameters = Json::array();
    for (int i = 0; i < spec.parameter_count; ++i) {
        const ParameterSpec& p = spec.parameters[static_cast<std::size_t>(i)];
        const float value = method.values[static_cast<std::size_t>(i)];
        const bool choice = p.kind == ParameterSpec::Kind::choice;
        Json choices = Json::array();
        if (choice) {
            choices = {p.choice_labels[0], p.choice_labels[1]};
        }
        parameters.push_back(
            {{"key", p.key},
             {"label", p.label},
             {"kind",
              choice ? "choice" : (p.kind == ParameterSpec::Kind::whole ? "whole" : "real")},
             {"value",
              choice ? p.choice_labels[static_cast<std::size_t>(value)] : format_value(value)},
             {"range", range_text(p)},
             {"applies", parameter_applies(spec, i, method.values)},
             {"choices", choices}});
    }
    return parameters;
}

Json cell_json(const LooCell& cell) {
    Json json{{"kind", kind_name(cell.kind)}};
    if (cell.kind == LooCell::Kind::value) {
        json["rms"] = cell.rms;
    }
    if (cell.kind == LooCell::Kind::fault) {
        json["fault"] = cell.fault;
        json["reason"] = cell.reason;
    }
    return json;
}

Json rows_json(const Session& session) {
    const ScoreTable& table = session.table();
    Json rows = Json::array();
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const Evaluation& e = table.rows[row];
        const TableMethod& method = table.methods[row];
        Json json{{"label", method.label},
                  {"tourValues", method.tour_values},
                  {"entry", method.tour_values ? Json(method.method.entry) : Json(nullptr)},
                  {"loo", cell_json(session.loo_cells()[row])}};
        if (e.pending) {
            json["pending"] = true;
        } else if (e.ran()) {
            json["rms"] = e.rms;
            json["max"] = e.max;
        } else {
            json["fault"] = e.fault;
            json["reason"] = e.reason;
        }
        rows.push_back(std::move(json));
    }
    return rows;
}

Json curve_json(const Curve& curve, std::size_t& start) {
    Json json{{"colour", colour_json(curve.colour)},
              {"width", curve.width},
              {"start", start},
              {"count", curve.points.size()}};
    start += curve.points.size();
    return json;
}

}  // namespace

std::string catalogue_json() {
    Json methods = Json::array();
    for (const CatalogueEntry& entry : catalogue()) {
        methods.push_back(entry.label);
    }
    Json fields = Json::array();
    for (const Field field : {Field::bump, Field::plateau}) {
        fields.push_back({{"name", field_name(field)}, {"label", field_label(field)}});
    }
    return Json{{"methods", methods}, {"fields", fields}}.dump();
}

std::string view_json(const Session& session) {
    const Setup& setup = session.setup();
    const History& history = session.history();
    const bool own_compare = setup.compare && !matching_entry(*setup.compare);
    const auto index = session.selected_index();
    const int count = static_cast<int>(setup.layout.stations.size());
    Json json{
        {"field", field_name(setup.layout.field)},
        {"stations", stations_json(session)},
        {"selected", or_null(session.selected())},
        {"canRemove", index && *index > 0 && *index + 1 < count && count > kLeastStations},
        {"method", setup.method.entry},
        {"methodOwn",
         matching_entry(setup.method) ? Json(nullptr) : Json(method_label(setup.method))},
        {"compare", setup.compare ? Json(setup.compare->entry) : Json(nullptr)},
        {"compareOwn", own_compare ? Json(method_label(*setup.compare)) : Json(nullptr)},
        {"parameters", parameters_json(setup.method)},
        {"tourValues", setup.method.values == entry_of(setup.method).values},
        {"undo", history.can_undo() ? Json(history.undo_name()) : Json(nullptr)},
        {"redo", history.can_redo() ? Json(history.redo_name()) : Json(nullptr)},
        {"modified", history.modified()},
        {"refusal", session.refusal()},
        {"looReady", session.loo_ready()},
        {"tableReady", session.table_ready()},
        {"rows", rows_json(session)},
        {"chosen", session.table().chosen_row},
        {"compared", or_null(session.table().compared_row)},
    };
    return json.dump();
}

std::string scene_json(const Scene& scene) {
    std::size_t start = 0;
    Json curves = Json::array();
    curves.push_back(curve_json(scene.truth, start));
    for (const Curve& curve : scene.estimates) {
        curves.push_back(curve_json(curve, start));
    }
    Json bands = Json::array();
    for (const Band& band : scene.bands) {
        bands.push_back({{"colour", colour_json(band.colour)},
                         {"upper", start},
                         {"lower", start + band.upper.size()},
                         {"count", band.upper.size()}});
        start += band.upper.size() + band.lower.size();
    }
    Json stations = Json::array();
    for (const StationMark& mark : scene.stations) {
        stations.push_back({{"x", mark.x}, {"value", mark.value}, {"selected", mark.selected}});
    }
    Json legend = Json::array();
    for (const LegendEntry& entry : scene.legend) {
        const char* mark = entry.mark == LegendEntry::Mark::line  ? "line"
                           : entry.mark == LegendEntry::Mark::dot ? "dot"
                                                                  : "band";
        legend.push_back(
            {{"mark", mark}, {"colour", colour_json(entry.colour)}, {"text", entry.text}});
    }
    return Json{{"left", scene.left},
                {"right", scene.right},
                {"bottom", scene.bottom},
                {"top", scene.top},
                {"xTicks", scene.x_ticks},
                {"yTicks", scene.y_ticks},
                {"curves", curves},
                {"bands", bands},
                {"stations", stations},
                {"legend", legend},
                {"notes", scene.notes},
                {"selectedColour", colour_json(kSelectedColour)},
                {"stationColour", colour_json(kChosenColour)}}
        .dump();
}

std::vector<double> scene_points(const Scene& scene) {
    std::vector<double> points;
    const auto add = [&](const std::vector<ScenePoint>& line) {
        for (const ScenePoint& p : line) {
            points.push_back(p.x);
            points.push_back(p.y);
        }
    };
    add(scene.truth.points);
    for (const Curve& curve : scene.estimates) {
        add(curve.points);
    }
    for (const Band& band : scene.bands) {
        add(band.upper);
        add(band.lower);
    }
    return points;
}

}  // namespace tour
