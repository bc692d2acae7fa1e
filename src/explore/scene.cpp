/*
 * Builds the explorer plot's Scene from a setup and a scored table. It samples the true field over
 * the grid and marks the stations. For the chosen row, and a distinct compared row, it adds the
 * estimate curve, kriging band pieces and legend entries, or a note when the row could not run.
 * When asked, the value axis is widened to hold everything drawn, and the ticks and their decimals
 * are then taken from the final bounds. It also answers pointer queries: the nearest station
 * within a tolerance, and the values at the nearest whole position.
 */
#include "explore/scene.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "explore/fault_text.hpp"

namespace tour::explore {

namespace {

// These match Scene's own default bounds; widen_to_fit only ever moves them outward.
constexpr double kDefaultBottom = -0.1;
constexpr double kDefaultTop = 1.2;

// A value beyond the drawable range is held at a distance that still lies
// far outside the plot, so the curve leaves the plot where it should.
double drawable(double y) {
    // An estimate of 1e300 is drawn at 1e6, still far off the plot, so fitting and painting see
    // bounded numbers.
    constexpr double kFar = 1e6;
    return std::clamp(y, -kFar, kFar);
}

Curve estimate_curve(const Evaluation& e, Rgb colour) {
    Curve curve{colour, 2.0, {}};
    // Estimate values go first, at positions 0, 1, 2 and so on by index, then any curve points
    // with their own x.
    for (std::size_t x = 0; x < e.estimate.size(); ++x) {
        curve.points.push_back({static_cast<double>(x), drawable(e.estimate[x])});
    }
    for (const auto& [x, y] : e.curve) {
        curve.points.push_back({x, drawable(y)});
    }
    return curve;
}

// The band in pieces, one for each run of positions whose variance is not
// negative; returns how many positions have none.
int add_kriging_band(Scene& scene, const Evaluation& e, Rgb colour) {
    int negative = 0;
    bool open = false;
    // Stops at the shorter of variance and estimate, so both indices are valid.
    for (std::size_t x = 0; x < e.variance.size() && x < e.estimate.size(); ++x) {
        const auto width = two_sigma(e.variance[x]);
        // A negative variance closes the current piece, so no band bridges the gap. Variances ok,
        // ok, negative, ok give two pieces (positions 0–1 and 3) and a count of 1.
        if (!width) {
            ++negative;
            open = false;
            continue;
        }
        if (!open) {
            scene.bands.push_back(Band{colour, {}, {}});
            open = true;
        }
        Band& band = scene.bands.back();
        band.upper.push_back({static_cast<double>(x), drawable(e.estimate[x] + *width)});
        band.lower.push_back({static_cast<double>(x), drawable(e.estimate[x] - *width)});
    }
    return negative;
}

std::string negative_variance_note(const MethodChoice& method, const std::string& label,
                                   int positions) {
    // The first value chooses the wording: 0 means the fitted model, anything else the linear one.
    const bool best_fit = method.values[0] == 0.0f;
    return std::string(best_fit ? "The fitted model" : "The linear model") + " of " + label +
           " is no valid variogram: the kriging variance is negative at " +
           std::to_string(positions) + (positions == 1 ? " position" : " positions") +
           ", where no band is drawn.";
}

// The drawn method of a row: its curve, its band and their legend entries,
// or the note that it could not run.
void add_method(Scene& scene, std::vector<LegendEntry>& legend, const ScoreTable& table, int row,
                Rgb colour, const char* role) {
    const Evaluation& e = table.rows[static_cast<std::size_t>(row)];
    const std::string& label = table.methods[static_cast<std::size_t>(row)].label;
    // A pending row adds neither a note nor a legend entry until it is scored.
    if (e.pending) {
        return;  // not computed yet
    }
    if (!e.ran()) {
        // The reason's first letter is lowered so it can sit inside the sentence.
        scene.notes.push_back(cannot_run_text(label, role, lowered_first(e.reason)));
        return;
    }
    legend.push_back({LegendEntry::Mark::line, colour, label});
    // Only rows that carry variances get a band and its legend entry; the note then counts the
    // positions left without a band.
    if (!e.variance.empty()) {
        const int negative = add_kriging_band(scene, e, colour);
        legend.push_back({LegendEntry::Mark::band, colour, label + ": \u00b1 2\u03c3"});
        if (negative > 0) {
            scene.notes.push_back(negative_variance_note(
                table.methods[static_cast<std::size_t>(row)].method, label, negative));
        }
    }
    scene.estimates.push_back(estimate_curve(e, colour));
}

void widen_to_fit(Scene& scene) {
    // Only estimates and bands are taken; the truth and the stations are not.
    double low = kDefaultBottom;
    double high = kDefaultTop;
    const auto take = [&](const std::vector<ScenePoint>& points) {
        for (const ScenePoint& p : points) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
    };
    for (const Curve& curve : scene.estimates) {
        take(curve.points);
    }
    for (const Band& band : scene.bands) {
        take(band.upper);
        take(band.lower);
    }
    // Estimates from -0.5 to 1.0 give a span of 1.7 (from -0.5 to the default 1.2) and a margin of
    // 0.068, so bottom becomes -0.568 and top becomes 1.268.
    if (low < kDefaultBottom || high > kDefaultTop) {
        const double margin = (high - low) * 0.04;
        scene.bottom = std::min(kDefaultBottom, low - margin);
        scene.top = std::max(kDefaultTop, high + margin);
    }
}

}  // namespace

std::optional<double> two_sigma(double variance) {
    // The negated test also rejects NaN; variances in [-1e-12, 0) count as 0 and give a width of
    // 0. A variance of 0.04 gives 0.4.
    if (!(variance >= -kVarianceRounding)) {
        return std::nullopt;
    }
    return 2.0 * std::sqrt(std::max(0.0, variance));
}

Scene build_scene(const Setup& setup, const ScoreTable& table, const SceneOptions& options) {
    Scene scene;
    scene.truth = Curve{kTruthColour, 2.0, {}};
    // The truth is sampled at each whole grid position, both ends included.
    for (int x = kGridFirst; x <= kGridLast; ++x) {
        scene.truth.points.push_back({static_cast<double>(x), observed(setup.layout.field, x)});
    }
    scene.legend.push_back({LegendEntry::Mark::line, kTruthColour, "True field"});
    scene.legend.push_back({LegendEntry::Mark::dot, kChosenColour, "Stations"});
    // The chosen method is drawn last, over the compared one, and listed first.
    std::vector<LegendEntry> compared;
    // A compared row equal to the chosen one is not drawn twice. Its legend entries go to a
    // separate list that is appended after the chosen method's entries.
    if (table.compared_row && *table.compared_row != table.chosen_row) {
        add_method(scene, compared, table, *table.compared_row, kComparedColour, "compared");
    }
    add_method(scene, scene.legend, table, table.chosen_row, kChosenColour, "chosen");
    scene.legend.insert(scene.legend.end(), compared.begin(), compared.end());
    for (int x : setup.layout.stations) {
        scene.stations.push_back({x, observed(setup.layout.field, x),
                                  options.selected_station && *options.selected_station == x});
    }
    // Without fitting, bottom and top keep Scene's defaults, and estimates beyond them leave the
    // plot.
    if (options.fit_estimate) {
        widen_to_fit(scene);
    }
    scene.x_ticks = nice_ticks(scene.left, scene.right, 10);
    scene.y_ticks = nice_ticks(scene.bottom, scene.top, 8);
    scene.x_decimals = tick_decimals(scene.x_ticks);
    scene.y_decimals = tick_decimals(scene.y_ticks);
    return scene;
}

int tick_decimals(const std::vector<double>& ticks) {
    // The step is the gap between the first two ticks; fewer than two ticks count as step 1, which
    // needs no decimals. A step of 0.25 gives 2.5 at one decimal and 25 at two, so 2.
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 1.0;
    int decimals = 0;
    while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) -
                                     std::round(step * std::pow(10.0, decimals))) > 1e-6) {
        ++decimals;
    }
    return decimals;
}

std::vector<double> nice_ticks(double low, double high, int count) {
    std::vector<double> ticks;
    // Reversed, empty or non-finite spans and counts below 1 give no ticks; the negated comparison
    // also catches NaN.
    if (!(high > low) || count < 1 || !std::isfinite(high - low)) {
        return ticks;
    }
    // For low -0.1, high 1.2 and count 8: raw is 0.1625 and power 0.1; factor 1 gives 0.1, too
    // small, and factor 2 gives a step of 0.2. That yields ticks 0, 0.2, … 1.2.
    const double raw = (high - low) / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power * 10.0;
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (power * factor >= raw) {
            step = power * factor;
            break;
        }
    }
    // The small tolerance keeps a tick at high despite rounding in k × step. A tick within
    // rounding of zero is stored as an exact 0.
    for (double k = std::ceil(low / step); k * step <= high + step * 1e-9; k += 1.0) {
        const double tick = k * step;
        ticks.push_back(std::fabs(tick) < step * 1e-9 ? 0.0 : tick);
    }
    return ticks;
}

std::optional<int> station_near(const Layout& layout, double x, double tolerance) {
    std::optional<int> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < layout.stations.size(); ++i) {
        // Gives the index into layout.stations, not the position; on equal distances the first
        // station is kept.
        const double d = std::fabs(layout.stations[i] - x);
        if (d <= tolerance && d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

std::optional<Readout> readout_at(const Setup& setup, const ScoreTable& table, double x) {
    // Positions up to half a step beyond the grid still snap to its end; anything further out, or
    // non-finite, gives no readout.
    if (!std::isfinite(x) || x < kGridFirst - 0.5 || x > kGridLast + 0.5) {
        return std::nullopt;
    }
    Readout readout;
    readout.x = std::clamp(static_cast<int>(std::lround(x)), kGridFirst, kGridLast);
    readout.truth = observed(setup.layout.field, readout.x);
    // The position is used directly as the index into each row's estimate, as estimate_curve does.
    const auto slot = static_cast<std::size_t>(readout.x);
    const auto value_of = [&](std::optional<int> row) -> std::optional<float> {
        if (!row) {
            return std::nullopt;
        }
        const Evaluation& e = table.rows[static_cast<std::size_t>(*row)];
        if (slot < e.estimate.size()) {
            return e.estimate[slot];
        }
        return std::nullopt;
    };
    const auto variance_of = [&](std::optional<int> row) -> std::optional<double> {
        if (!row) {
            return std::nullopt;
        }
        const Evaluation& e = table.rows[static_cast<std::size_t>(*row)];
        // A variance is given only where the estimate also covers the slot, as the band needs
        // both.
        if (slot < e.variance.size() && slot < e.estimate.size()) {
            return e.variance[slot];
        }
        return std::nullopt;
    };
    readout.chosen = value_of(table.chosen_row);
    readout.compared = value_of(table.compared_row);
    readout.variance = variance_of(table.chosen_row);
    readout.compared_variance = variance_of(table.compared_row);
    return readout;
}

}  // namespace tour::explore
