/*
 * Turns the core explorer's session and scene into JSON text for the page, each function building
 * a Json value and returning its dump(). view_json gathers the state of the controls,
 * table_rows_json the score table, and catalogue_json and plot_style_json the fixed catalogue and
 * style constants. scene_json describes each curve and band by offsets into the flat array that
 * scene_points builds. For those offsets to be right, both functions must walk the same order: the
 * truth, then the estimates, then each band's upper line and then its lower line.
 */
#include "page_view.hpp"

#include <cmath>

#include "explore/explorer_view.hpp"
#include "explore/parameters.hpp"
#include "explore/scene.hpp"
#include "explore/setup_reading.hpp"

namespace tour {

using namespace explore;

namespace {

// A colour goes out as a three-element array [r, g, b].
Json colour_json(Rgb colour) {
    return Json::array({colour.r, colour.g, colour.b});
}

// An empty optional becomes JSON null, so the page tests for null rather than for a sentinel
// number.
Json or_null(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// This writes one object per row of station_rows. least and most are the bounds a station may be
// dragged between.
Json stations_json(const Session& session) {
    Json stations = Json::array();
    for (const StationRow& row : station_rows(session.layout())) {
        stations.push_back({{"x", row.x},
                            {"value", row.value},
                            {"least", row.least},
                            {"most", row.most},
                            {"fixed", row.fixed}});
    }
    return stations;
}

// Walks the first parameter_count entries of the spec, reading method.values at the same index. A
// choice parameter exports only its first two labels, and its float value is cast to an index, so
// 1.0 picks choice_labels[1]. Other kinds send format_value's text. applies is worked out from the
// whole values array, so it can change when a different parameter changes.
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

// start counts points, that is x,y pairs, not doubles. For example, a truth of 200 points gets
// start 0, and the next curve gets start 200.
Json curve_json(const Curve& curve, std::size_t& start) {
    Json json{{"colour", colour_json(curve.colour)},
              {"width", curve.width},
              {"start", start},
              {"count", curve.points.size()}};
    start += curve.points.size();
    return json;
}

// Kind::none, and any value that is not one of the listed enumerators, falls through to "none".
const char* kind_name(CellView::Kind kind) {
    switch (kind) {
        case CellView::Kind::number:
            return "number";
        case CellView::Kind::fault:
            return "fault";
        case CellView::Kind::pending:
            return "pending";
        case CellView::Kind::none:
            break;
    }
    return "none";
}

Json reach_json(PointerReach reach) {
    return {{"pick", reach.pick}, {"slack", reach.slack}};
}

}  // namespace

std::string catalogue_json() {
    Json methods = Json::array();
    for (const CatalogueEntry& entry : catalogue()) {
        methods.push_back(entry.label);
    }
    Json fields = Json::array();
    for (const Field field : kFields) {
        fields.push_back({{"name", field_name(field)}, {"label", field_label(field)}});
    }
    return Json{{"methods", methods}, {"fields", fields}}.dump();
}

// own_compare is true only when a comparison is set and no catalogue entry matches it; only then
// is compareOwn a label rather than null. tourValues is true when the current values equal those
// of the method's catalogue entry.
std::string view_json(const Session& session) {
    const Setup& setup = session.setup();
    const History& history = session.history();
    const bool own_compare = setup.compare && !matching_entry(*setup.compare);
    Json json{
        {"field", field_name(setup.layout.field)},
        {"stations", stations_json(session)},
        {"selected", or_null(session.selected())},
        {"canRemove", can_remove_selected(session)},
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
    };
    return json.dump();
}

// start runs on through the curves and then the bands. With a truth of 100 points, one estimate of
// 100 and a band of 50 upper and 50 lower points, the band gets upper 200 and lower 250, and start
// ends at 300.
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
                {"xDecimals", scene.x_decimals},
                {"yDecimals", scene.y_decimals},
                {"curves", curves},
                {"bands", bands},
                {"stations", stations},
                {"legend", legend},
                {"notes", scene.notes},
                {"selectedColour", colour_json(kSelectedColour)},
                {"stationColour", colour_json(kChosenColour)}}
        .dump();
}

// The order here must match scene_json's offsets exactly, or curves and bands read each other's
// points.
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

std::string table_rows_json(const Session& session, const std::string& separator) {
    Json rows = Json::array();
    for (const RowView& row : table_rows(session, separator)) {
        Json cells = Json::array();
        for (const CellView& cell : row.cells) {
            cells.push_back({{"kind", kind_name(cell.kind)},
                             {"text", cell.text},
                             {"title", cell.title},
                             {"span", cell.span}});
        }
        Json keys = Json::array();
        for (const double key : row.sort_keys) {
            // JSON cannot hold NaN or infinity, so a non-finite key becomes null; the page sorts
            // null last.
            keys.push_back(std::isfinite(key) ? Json(key) : Json(nullptr));
        }
        rows.push_back({{"label", row.label},
                        {"tourValues", row.tour_values},
                        {"entry", row.entry},
                        {"chosen", row.chosen},
                        {"compared", row.compared},
                        {"cells", cells},
                        {"sortKeys", keys}});
    }
    return rows.dump();
}

// Alphas are stored out of 255 and sent as fractions, so a stored 128 becomes about 0.502.
std::string plot_style_json() {
    const PlotMargins& m = kPlotMargins;
    return Json{
        {"margins", {{"left", m.left}, {"right", m.right}, {"top", m.top}, {"bottom", m.bottom}}},
        {"bandAlpha", kBandAlpha / 255.0},
        {"haloAlpha", kSelectedHaloAlpha / 255.0},
        {"haloWidth", kSelectedHaloWidth},
        {"reach",
         {{"mouse", reach_json(kMouseReach)},
          {"pen", reach_json(kPenReach)},
          {"touch", reach_json(kTouchReach)}}}}
        .dump();
}

}  // namespace tour
