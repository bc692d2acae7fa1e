// What both front ends show of the session: the stations' room, the count
// line, whether the selection may go, the table's cells in the user's
// separator, and the plot's tick decimals.
#include <gtest/gtest.h>

#include <cmath>

#include "explore/explorer_view.hpp"
#include "explore/scene.hpp"
#include "explore/screen_text.hpp"
#include "support/traps_off.hpp"
#include "world/numerals.hpp"

namespace tour::explore {
namespace {

constexpr int kBezier = 3;
constexpr int kGaussAve10 = 22;

Setup sparse_setup() {
    Setup setup = default_setup();
    setup.layout = Layout{Field::bump, {0, 600, 1000}};
    setup.method = tour_method(kGaussAve10);
    setup.compare = tour_method(1);
    return setup;
}

TEST(ExplorerView, EachStationHasTheRoomBetweenItsNeighboursAndTheEndsNone) {
    const Layout layout{Field::bump, {0, 250, 500, 1000}};
    const std::vector<StationRow> rows = station_rows(layout);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].fixed);
    EXPECT_EQ(rows[0].least, 0);
    EXPECT_EQ(rows[0].most, 0);
    EXPECT_FALSE(rows[1].fixed);
    EXPECT_EQ(rows[1].least, 1);
    EXPECT_EQ(rows[1].most, 499);
    EXPECT_EQ(rows[2].value, observed(Field::bump, 500));
    EXPECT_TRUE(rows[3].fixed);
    EXPECT_EQ(rows[3].most, 1000);
}

TEST(ExplorerView, OnlyAnInnerStationOfMoreThanThreeMayBeRemoved) {
    const testing::TrapsOff traps;  // some methods cannot run on the sparse layout
    Session session(default_setup());
    EXPECT_FALSE(can_remove_selected(session));  // nothing selected
    session.select(0);
    EXPECT_FALSE(can_remove_selected(session));
    session.select(50);
    EXPECT_TRUE(can_remove_selected(session));
    Session three(sparse_setup());
    three.select(600);
    EXPECT_FALSE(can_remove_selected(three));
}

TEST(ExplorerView, TheCountLineSaysTheLimitsAndTheSelectionInTheSeparator) {
    const testing::TrapsOff traps;  // the fitted kriging cannot run on every layout
    Session session(default_setup());
    EXPECT_EQ(count_text(session.layout()), "21 stations (3 to 21).");
    EXPECT_EQ(selected_text(session, ","), "");
    session.select(500);
    EXPECT_EQ(selected_text(session, ","), "Selected: the station at 500, observing 1,000000.");
}

TEST(ExplorerView, FieldsAndPresetsHaveOneListing) {
    for (int i = 0; i < static_cast<int>(kFields.size()); ++i) {
        EXPECT_EQ(field_index(field_at(i)), i);
    }
    EXPECT_NE(preset_description(2).find("12 stations"), std::string::npos);
}

TEST(ExplorerView, TableCellsCarryTheirTextTitleAndSortKey) {
    const testing::TrapsOff traps;  // some methods cannot run on the sparse layout
    Session session(sparse_setup());
    session.compute_loo();
    const std::vector<RowView> rows = table_rows(session, ",");
    ASSERT_EQ(rows.size(), session.table().rows.size());

    // A method that cannot run: one cell across the numbers, in plain words,
    // the exact fault in its title, sorted after every number.
    const RowView& gauss = rows[kGaussAve10];
    EXPECT_TRUE(gauss.chosen);
    ASSERT_EQ(gauss.cells.size(), 1u);
    EXPECT_EQ(gauss.cells[0].kind, CellView::Kind::fault);
    EXPECT_EQ(gauss.cells[0].span, 3);
    EXPECT_EQ(gauss.cells[0].text, session.table().rows[kGaussAve10].reason);
    EXPECT_EQ(gauss.cells[0].title.rfind("Run-time error", 0), 0u) << gauss.cells[0].title;
    EXPECT_EQ(cell_under(gauss, 1), &gauss.cells[0]);
    EXPECT_EQ(cell_under(gauss, 2), nullptr);
    EXPECT_TRUE(std::isinf(gauss.sort_keys[0]));

    // Numbers: 4 decimals with the separator, 9 significant digits in the title.
    const RowView& linear = rows[1];
    EXPECT_TRUE(linear.compared);
    ASSERT_EQ(linear.cells.size(), 3u);
    const double rms = session.table().rows[1].rms;
    EXPECT_EQ(linear.cells[0].text, decimal_text(rms, 4, ","));
    EXPECT_EQ(linear.cells[0].text[1], ',');
    std::string title = linear.cells[0].title;
    ASSERT_NE(title.find(','), std::string::npos) << title;
    title[title.find(',')] = '.';
    EXPECT_NEAR(parse_number(title).value, rms, rms * 1e-8) << title;
    EXPECT_EQ(linear.sort_keys[0], rms);
    EXPECT_EQ(cell_under(linear, 3), &linear.cells[2]);

    // The Bezier curve has no leave-one-out value, and says why in the title.
    const RowView& bezier = rows[kBezier];
    EXPECT_EQ(bezier.cells[2].kind, CellView::Kind::none);
    EXPECT_EQ(bezier.cells[2].text, "");
    EXPECT_NE(bezier.cells[2].title.find("Bezier"), std::string::npos);
}

TEST(ExplorerView, TicksGetTheDecimalsTheirStepNeeds) {
    EXPECT_EQ(tick_decimals({0.0, 100.0, 200.0}), 0);
    EXPECT_EQ(tick_decimals({0.0, 0.2, 0.4}), 1);
    EXPECT_EQ(tick_decimals({-0.1, -0.05, 0.0}), 2);
    EXPECT_EQ(tick_decimals({0.0}), 0);
}

}  // namespace
}  // namespace tour::explore
