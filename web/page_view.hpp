// The session as the page shows it, in JSON text: what the controls, the
// table and the plot hold. Numbers are JSON numbers that read back as the
// same doubles; the page formats them in the user's language.
#pragma once

#include <string>
#include <vector>

#include "explore/scene.hpp"
#include "explore/session.hpp"

namespace tour {

// The catalogue's labels, for the method lists, and the true fields.
std::string catalogue_json();

// The controls and the table:
//   {"field": "bump", "stations": [{"x", "value", "least", "most", "fixed"}...],
//    "selected": x | null, "canRemove", "method": entry, "methodOwn": label | null,
//    "compare": entry | null, "compareOwn": label | null, "parameters": [{"key", "label", "kind",
//    "value", "range", "applies", "choices": [...]}], "tourValues", "undo": name | null, "redo":
//    name | null, "modified", "refusal", "looReady", "rows": [{"label", "tourValues", "fault",
//    "rms", "max", "loo": {"kind", "rms", "fault"}}], "chosen": row, "compared": row | null}
// "least" and "most" are where a station may move to; the end stations are fixed.
std::string view_json(const explore::Session& session);

// The plot's scene: its bounds and ticks, the curves and bands by colour and
// width with where their points lie in scene_points (x, y pairs), the
// stations, the legend and the notes.
std::string scene_json(const explore::Scene& scene);
std::vector<double> scene_points(const explore::Scene& scene);

}  // namespace tour
