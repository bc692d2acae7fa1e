// What the page may call: the tour's state and its two clicks; the explorer
// session's state, its gestures and files; what the page's Web Workers run;
// the constants the page draws with.
#include <emscripten/bind.h>

#include "explore/explorer_view.hpp"
#include "explore/screen_text.hpp"
#include "page_view.hpp"
#include "web_session.hpp"
#include "web_tour.hpp"

namespace {

using tour::FormState;
using tour::WebSession;
using tour::WebTour;

// Every Tour property below calls this when the page reads it, so a getter sees the form as it
// stands now, not a copy taken at construction.
const FormState& form(const WebTour& t) {
    return t.form();
}

// Lets the lambdas below reach the core session inside a WebSession, so gestures and edits go
// straight to it, while the JSON and job members are bound from WebSession itself.
tour::explore::Session& session(WebSession& s) {
    return s.session();
}

}  // namespace

// Everything registered in this block becomes visible to page script under the quoted name;
// renaming a quoted string breaks the page code that uses it.
EMSCRIPTEN_BINDINGS(interp1d_tour) {
    using namespace emscripten;
    // Binds std::vector<std::string> under the name Messages, so any bound function that returns
    // one gives the page an object it reads through size() and get(i).
    register_vector<std::string>("Messages");
    // Each property here has only a getter, so the page can read it but not assign it; the form
    // changes only through pressContinue and pressBack.
    class_<WebTour>("Tour")
        .constructor<std::string, val>()
        .function("pressContinue", &WebTour::press_continue)
        .function("pressBack", &WebTour::press_back)
        .function("takeMessages", &WebTour::take_messages)
        .function("primitives", &WebTour::primitives)
        .property("ended", &WebTour::ended)
        .property(
            "label1", +[](const WebTour& t) { return form(t).label1; })
        .property(
            "methods", +[](const WebTour& t) { return form(t).columns.method; })
        .property(
            "rmsErrors", +[](const WebTour& t) { return form(t).columns.rms; })
        .property(
            "maxErrors", +[](const WebTour& t) { return form(t).columns.max; })
        .property(
            "headersVisible", +[](const WebTour& t) { return form(t).headers_visible; })
        .property(
            "axisLabelsVisible", +[](const WebTour& t) { return form(t).axis_labels_visible; })
        .property(
            "pointer", +[](const WebTour& t) { return static_cast<int>(form(t).pointer); })
        .property(
            "scaleLeft", +[](const WebTour& t) { return form(t).picture.scale().left; })
        .property(
            "scaleTop", +[](const WebTour& t) { return form(t).picture.scale().top; })
        .property(
            "scaleRight", +[](const WebTour& t) { return form(t).picture.scale().right; })
        .property(
            "scaleBottom", +[](const WebTour& t) { return form(t).picture.scale().bottom; });
    // These constants are fixed once, when the module loads, so the page can read them before any
    // Tour exists.
    constant("primitiveFloats", WebTour::kPrimitiveFloats);
    // The pointer property casts the enum to int in the same way, so the page compares that
    // property's value with these two ints.
    constant("pointerArrow", static_cast<int>(tour::MousePointer::arrow));
    constant("pointerHourglass", static_cast<int>(tour::MousePointer::hourglass));

    // A Session needs no arguments; everything it holds is filled in by later calls such as open
    // or loadPreset.
    class_<WebSession>("Session")
        .constructor<>()
        .function("open", &WebSession::open)
        .function("setupText", &WebSession::setup_text)
        .function("linkText", &WebSession::link_text)
        .function("markSaved", &WebSession::mark_saved)
        .function("view", &WebSession::view)
        .function("scene", &WebSession::scene)
        .function("points", &WebSession::points)
        .function("valueLine", &WebSession::value_line)
        .function("scoresCsv", &WebSession::scores_csv)
        .function("curvesCsv", &WebSession::curves_csv)
        .function("curvesFaults", &WebSession::curves_faults)
        .function("takeLooJob", &WebSession::take_loo_job)
        .function("takeLooCells", &WebSession::take_loo_cells)
        .function("scoreElsewhere", &WebSession::score_elsewhere)
        .function("takeScoreParts", &WebSession::take_score_parts)
        .function("scoreHere", &WebSession::score_here)
        .function("takeRows", &WebSession::take_rows)
        .function("onScoreJob", &WebSession::on_score_job)
        .property("revision", &WebSession::revision)
        .property("tableReady", &WebSession::table_ready)
        .function(
            "addStation", +[](WebSession& s, double x) { return session(s).add_station(x); })
        .function(
            "newGesture",
            +[](WebSession& s) { return static_cast<double>(session(s).new_gesture()); })
        .function(
            "dragStation",
            +[](WebSession& s, int index, double x, double gesture) {
                // Gesture ids cross into JavaScript as doubles because a JS number is a double. A
                // double holds every integer exactly up to 2^53, so an id from newGesture comes
                // back here unchanged while it stays below that.
                return session(s).drag_station(index, x, static_cast<std::uint64_t>(gesture));
            })
        .function(
            "moveStation",
            +[](WebSession& s, int index, int to) { return session(s).move_station(index, to); })
        .function(
            "removeStation",
            +[](WebSession& s, int index) { return session(s).remove_station(index); })
        .function(
            "removeSelected", +[](WebSession& s) { return session(s).remove_selected(); })
        .function(
            "select",
            +[](WebSession& s, int position) {
                // A negative position means no selection: select(-1) passes std::nullopt, and
                // select(2) passes 2.
                session(s).select(position < 0 ? std::nullopt : std::optional<int>(position));
            })
        .function(
            "setField",
            +[](WebSession& s, int field) {
                // field_at turns the page's integer into a Field, so the page must use the same
                // order of fields that catalogueJson lists.
                return session(s).set_field(tour::explore::field_at(field));
            })
        .function(
            "loadPreset",
            +[](WebSession& s, int scenario) { return session(s).load_preset(scenario); })
        .function(
            "chooseMethod",
            +[](WebSession& s, int entry) { return session(s).choose_method(entry); })
        .function(
            "chooseCompare",
            +[](WebSession& s, int entry) {
                // This uses the same negative-means-none rule as select: chooseCompare(-1) passes
                // std::nullopt, which asks for no comparison.
                return session(s).choose_compare(entry < 0 ? std::nullopt
                                                           : std::optional<int>(entry));
            })
        .function(
            "useTourValues", +[](WebSession& s) { return session(s).use_tour_values(); })
        .function(
            "setParameter", +[](WebSession& s, int index,
                                std::string text) { return session(s).set_parameter(index, text); })
        .function(
            "countText",
            +[](WebSession& s) { return tour::explore::count_text(session(s).layout()); })
        .function(
            "selectedText",
            +[](WebSession& s, std::string separator) {
                // The separator comes from the page, so the text it gets back uses whatever
                // delimiter the page chose.
                return tour::explore::selected_text(session(s), separator);
            })
        .function(
            "tableRows",
            +[](WebSession& s, std::string separator) {
                // This passes the page's separator on to table_rows_json, which uses it in the
                // cells' texts.
                return tour::table_rows_json(session(s), separator);
            })
        .function(
            "stationNear",
            +[](WebSession& s, double x, double tolerance) {
                // station_near gives an optional index, which is empty when no station lies within
                // tolerance of x.
                const auto index = tour::explore::station_near(session(s).layout(), x, tolerance);
                // An empty result becomes -1, the same no-station value that select accepts.
                return index ? *index : -1;
            })
        .function(
            "undo", +[](WebSession& s) { session(s).undo(); })
        .function(
            "redo", +[](WebSession& s) { session(s).redo(); });

    // These free functions need no Tour or Session; page Workers and the page can call them on
    // their own.
    function("catalogueJson", &tour::catalogue_json);
    function("looReply", &tour::loo_reply);
    function("scoreReply", &tour::score_reply);
    function("setupError", &tour::setup_error);
    function("plotStyleJson", &tour::plot_style_json);
    function("decimalText", &tour::explore::decimal_text);
    function("presetDescription", &tour::explore::preset_description);
    function(
        "tooLargeText", +[](std::string name, std::string what) {
            // This lambda takes both strings by value and forwards them to too_large_text.
            return tour::explore::too_large_text(name, what);
        });
    // The size limit is cast to double because JavaScript numbers are doubles; it stays exact up
    // to 2^53.
    constant("largestFile", static_cast<double>(tour::explore::kLargestFile));
}
