// The session as the page shows it, in JSON text: what the controls, the
// table and the plot hold, as the core's view of the session works it out. Numbers are JSON numbers
// that read back as the same doubles; the page formats them in the user's language.
#pragma once

#include <string>
#include <vector>

#include "explore/scene.hpp"
#include "explore/session.hpp"

namespace tour {

// The catalogue's labels, for the method lists, and the true fields.
std::string catalogue_json();

// The controls:
//   {"field": "bump", "stations": [{"x", "value", "least", "most", "fixed"}...],
//    "selected": x | null, "canRemove", "method": entry, "methodOwn": label | null,
//    "compare": entry | null, "compareOwn": label | null, "parameters": [{"key", "label", "kind",
//    "value", "range", "applies", "choices": [...]}], "tourValues", "undo": name | null, "redo":
//    name | null, "modified", "refusal", "looReady", "tableReady"}
// "least" and "most" are where a station may move to; the end stations are fixed.
std::string view_json(const explore::Session& session);

// The plot's scene: its bounds and ticks, the curves and bands by colour and
// width with where their points lie in scene_points (x, y pairs), the
// stations, the legend and the notes.
std::string scene_json(const explore::Scene& scene);
std::vector<double> scene_points(const explore::Scene& scene);

// The score table's rows with their cells' texts in the separator:
// [{"label", "tourValues", "entry", "chosen", "compared", "cells": [{"kind",
// "text", "title", "span"}], "sortKeys": [rms, max, loo]}] (a key that sorts
// last is null).
std::string table_rows_json(const explore::Session& session, const std::string& separator);

// {"margins": {"left", "right", "top", "bottom"}, "bandAlpha", "haloAlpha",
//  "haloWidth", "reach": {"mouse": {"pick", "slack"}, "pen": ..., "touch": ...}}
// with alphas from 0 to 1.
std::string plot_style_json();

}  // namespace tour
