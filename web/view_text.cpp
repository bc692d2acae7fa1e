/*
 * Turns the core's table rows and plot constants into JSON text with nlohmann::json. Each row from
 * explore::table_rows becomes one object with its flags, its cells tagged by kind, and its sort
 * keys. The plot style gathers margins, alphas, halo width and per-pointer reach into one object.
 */
#include "view_text.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "explore/explorer_view.hpp"
#include "explore/scene.hpp"

namespace tour {

namespace {

using Json = nlohmann::json;

// Kind::none, and any value not listed in the switch, falls through to "none".
const char* kind_name(explore::CellView::Kind kind) {
    switch (kind) {
        case explore::CellView::Kind::number:
            return "number";
        case explore::CellView::Kind::fault:
            return "fault";
        case explore::CellView::Kind::pending:
            return "pending";
        case explore::CellView::Kind::none:
            break;
    }
    return "none";
}

Json reach_json(explore::PointerReach reach) {
    return {{"pick", reach.pick}, {"slack", reach.slack}};
}

}  // namespace

// explore::table_rows already formats the text in the given separator; here the rows and cells are
// only packed, in the order table_rows gives them.
std::string table_rows_json(const explore::Session& session, const std::string& separator) {
    Json rows = Json::array();
    for (const explore::RowView& row : explore::table_rows(session, separator)) {
        Json cells = Json::array();
        for (const explore::CellView& cell : row.cells) {
            cells.push_back({{"kind", kind_name(cell.kind)},
                             {"text", cell.text},
                             {"title", cell.title},
                             {"span", cell.span}});
        }
        Json keys = Json::array();
        // A NaN or infinite key becomes null because JSON has no such numbers, and the page sorts
        // that row last.
        for (const double key : row.sort_keys) {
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
    // dump() with no indent gives compact one-line text.
    return rows.dump();
}

std::string plot_style_json() {
    const explore::PlotMargins& m = explore::kPlotMargins;
    // Alphas are stored on a 0 to 255 scale and divided by 255, so 255 gives 1.0 and 128 gives
    // about 0.502.
    return Json{
        {"margins", {{"left", m.left}, {"right", m.right}, {"top", m.top}, {"bottom", m.bottom}}},
        {"bandAlpha", explore::kBandAlpha / 255.0},
        {"haloAlpha", explore::kSelectedHaloAlpha / 255.0},
        {"haloWidth", explore::kSelectedHaloWidth},
        {"reach",
         {{"mouse", reach_json(explore::kMouseReach)},
          {"pen", reach_json(explore::kPenReach)},
          {"touch", reach_json(explore::kTouchReach)}}}}
        .dump();
}

}  // namespace tour
