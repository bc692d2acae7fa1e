// What the page shows that the core works out for both front ends, as JSON
// text for the page's scripts: the table's cells in the page's decimal
// separator, and the plot's frame, looks and reach.
#pragma once

#include <string>

#include "explore/session.hpp"

namespace tour {

// [{"label", "tourValues", "entry", "chosen", "compared", "cells": [{"kind",
// "text", "title", "span"}], "sortKeys": [rms, max, loo]}] (a key that sorts
// last is null).
std::string table_rows_json(const explore::Session& session, const std::string& separator);

// {"margins": {"left", "right", "top", "bottom"}, "bandAlpha", "haloAlpha",
//  "haloWidth", "reach": {"mouse": {"pick", "slack"}, "pen": ..., "touch": ...}}
// with alphas from 0 to 1.
std::string plot_style_json();

}  // namespace tour
