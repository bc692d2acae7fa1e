// The explorer window under the offscreen platform, used with real mouse and
// key events: stations added, dragged, moved and removed, refused edits, undo
// and redo, a parameter typed in, faults shown in their rows, and the files
// it reads and writes.
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "explore/evaluate.hpp"
#include "explore/lesson.hpp"
#include "explore/setup_file.hpp"
#include "window/explorer_window.hpp"
#include "window/form1.hpp"

using tour::ExplorerWindow;
namespace explore = tour::explore;

namespace {

// Starts from the default setup and swaps in only the preset layout, so the method, the compared
// method and everything else stay at their defaults.
explore::Setup scenario(int number) {
    explore::Setup setup = explore::default_setup();
    setup.layout = explore::preset_layout(number);
    return setup;
}

// Returns the catalogue index whose label matches exactly, or -1 if none does. Tests use this
// index as the tour entry, the method list row and the score table row, which all follow catalogue
// order while nothing is sorted.
int entry_labelled(const char* label) {
    const auto entries = tour::catalogue();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Wrapping in QByteArray compares the characters. A bare `==` on two `const char*` would
        // compare addresses and could miss a label with the same text.
        if (QByteArray(entries[i].label) == label) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// QtTest runs each private slot as a test, calling init() before it and cleanup() after it, so
// every test gets a fresh window.
class ExplorerWindowTest : public QObject {
    Q_OBJECT

  private:
    // The window is owned here. open() replaces it, which destroys any earlier window, and
    // cleanup() destroys the last one.
    std::unique_ptr<ExplorerWindow> window;
    // One temporary folder serves the whole test object. Each test that writes files uses names of
    // its own inside it.
    QTemporaryDir scratch;

    // The window must be exposed and active before synthetic mouse and key events are sent, or
    // they may reach nothing. QVERIFY inside this helper returns only from the helper, so the
    // failure is recorded but the calling test goes on.
    void open(explore::Setup setup) {
        window = std::make_unique<ExplorerWindow>(std::move(setup));
        window->set_quiet(true);
        window->resize(1280, 820);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Reads the stations from the undo history's current setup, so the result reflects committed
    // edits only.
    const std::vector<int>& stations() const { return window->history().setup().layout.stations; }
    QString status() const { return window->statusBar()->currentMessage(); }
    // Maps a point in world units (position along the line, value) to a plot pixel. toPoint()
    // rounds, so clicking there may land a fraction of a position away from x.
    QPoint at(double x, double y) const { return window->plot()->world_point(x, y).toPoint(); }
    QPoint station(int x) const { return window->plot()->station_point(x).toPoint(); }
    // The whole position a click at the pixel lands on.
    int position_at(QPoint pixel) const {
        // Tests compare stations with this, not with the x they asked for. Because of rounding,
        // `at(250, 0.6)` can land at 249 or 251, and the expected value must come from the same
        // pixel the click uses.
        return static_cast<int>(std::lround(window->plot()->world_x(pixel)));
    }
    // Reads the display text of a cell through score_model(). A cell with no data reads as an
    // empty string.
    QString cell(int row, int column) const {
        return window->score_model()->index(row, column).data().toString();
    }
    // Returns the first row whose column 0 text equals the label, or -1 when no row has it.
    int row_labelled(const QString& label) const {
        for (int row = 0; row < window->score_model()->rowCount(); ++row) {
            if (cell(row, 0) == label) {
                return row;
            }
        }
        return -1;
    }

  private slots:
    // Scenario 2 holds 12 stations: 0, then every 50 from 500 to 1000.
    void init() { open(scenario(2)); }
    // Destroying the window here keeps undo history and selection from leaking into the next test.
    void cleanup() { window.reset(); }

    // There is one row and one list item for each of the 31 tour entries, and the first entry is
    // chosen. Column 3 fills in only after leave_one_out_ready(), so the test polls for up to 20 s
    // before reading it.
    void opensWithEveryTourMethodScored() {
        QCOMPARE(window->score_model()->rowCount(), 31);
        QCOMPARE(cell(0, 0), QStringLiteral("Near. Neighb."));
        QCOMPARE(window->method_list()->count(), 31);
        QCOMPARE(window->method_list()->currentRow(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(window->score_model()->leave_one_out_ready(), 20000);
        QVERIFY(!cell(0, 3).isEmpty());
        QVERIFY(cell(3, 3).isEmpty());  // the Bezier curve has no estimate on the grid
    }

    // The expected position is computed from the same pixel before the click. In scenario 2 the
    // only station below 500 is 0, so the new one sorts to index 1. Ctrl+Z undoes the step and
    // Ctrl+Shift+Z redoes it, and the Undo action's text names the step.
    void aClickAddsAStationAndUndoRedoTakeIt() {
        QCOMPARE(stations().size(), 12u);
        const int added = position_at(at(250, 0.6));
        QVERIFY(added > 0 && added < 500);
        QTest::mouseClick(window->plot(), Qt::LeftButton, {}, at(250, 0.6));
        QCOMPARE(stations().size(), 13u);
        QCOMPARE(stations()[1], added);
        QCOMPARE(window->plot()->selected(), std::optional<int>(added));
        QVERIFY(window->isWindowModified());
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(stations().size(), 12u);
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(stations().size(), 13u);
        QCOMPARE(window->undo_action()->text(), QStringLiteral("&Undo Add station"));
    }

    // The station at 600 is index 3 (0, 500, 550, 600). Dragged toward 900, it stops at 649, one
    // short of its neighbour at 650. However many moves the drag had, one undo restores 600 and
    // leaves nothing further to undo.
    void aDragMovesAStationAsOneStepAndStopsAtItsNeighbour() {
        QTest::mousePress(window->plot(), Qt::LeftButton, {}, station(600));
        QTest::mouseMove(window->plot(), at(620, 0.5));
        QTest::mouseMove(window->plot(), at(900, 0.5));  // past the station at 650
        QTest::mouseRelease(window->plot(), Qt::LeftButton, {}, at(900, 0.5));
        QCOMPARE(stations()[3], 649);
        QCOMPARE(window->plot()->selected(), std::optional<int>(649));
        window->undo_action()->trigger();
        QCOMPARE(stations()[3], 600);
        QVERIFY(!window->history().can_undo());
    }

    void theKeyboardAloneSelectsMovesAddsAndRemovesStations() {
        // Scenario 2: 0, then 500 to 1000 every 50. Tab into the plot
        // selects the first station; the arrows go from station to station.
        window->table_view()->setFocus(Qt::OtherFocusReason);
        // Focus goes first to the table so that giving it to the plot with TabFocusReason is a
        // real focus change, like tabbing in.
        window->plot()->setFocus(Qt::TabFocusReason);
        QCOMPARE(window->plot()->selected(), std::optional<int>(0));
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("KeyHint"))
                    ->text()
                    .contains(QStringLiteral("Shift")));
        // Two arrow presses step the selection from 0 to 500 to 550.
        QTest::keyClick(window->plot(), Qt::Key_Right);
        QTest::keyClick(window->plot(), Qt::Key_Right);
        QCOMPARE(window->plot()->selected(), std::optional<int>(550));
        // Shift with an arrow moves it by 1, Page Up and Page Down by 10.
        QTest::keyClick(window->plot(), Qt::Key_Right, Qt::ShiftModifier);
        // 550 is index 2, and Shift+Right moves it to 551.
        QCOMPARE(stations()[2], 551);
        QTest::keyClick(window->plot(), Qt::Key_PageUp);
        QCOMPARE(stations()[2], 561);
        // The four presses take 561 to 571, 581 and 591. The fourth would reach 601, past the
        // neighbour at 600, so it is refused and 591 stays.
        for (int press = 0; press < 4; ++press) {
            QTest::keyClick(window->plot(), Qt::Key_PageUp);
        }
        QCOMPARE(stations()[2], 591);
        QTest::keyClick(window->plot(), Qt::Key_PageUp);  // would pass 600
        QCOMPARE(stations()[2], 591);
        QCOMPARE(status(),
                 QStringLiteral("A station cannot land on or pass its neighbour at 600."));
        // Tab goes on to the next station; after Escape the arrows select again.
        QTest::keyClick(window->plot(), Qt::Key_Tab);
        QCOMPARE(window->plot()->selected(), std::optional<int>(600));
        QTest::keyClick(window->plot(), Qt::Key_Escape);
        QVERIFY(!window->plot()->selected());
        // With nothing selected, Left selects the last station, 1000. The next Left moves the
        // selection to 950.
        QTest::keyClick(window->plot(), Qt::Key_Left);
        QCOMPARE(window->plot()->selected(), std::optional<int>(1000));
        QTest::keyClick(window->plot(), Qt::Key_Left);
        // Insert adds a station halfway to the next, Delete removes it.
        QTest::keyClick(window->plot(), Qt::Key_Insert);
        QCOMPARE(stations().size(), 13u);
        QCOMPARE(window->plot()->selected(), std::optional<int>(975));
        QTest::keyClick(window->plot(), Qt::Key_Delete);
        QCOMPARE(stations().size(), 12u);
        QVERIFY(!window->plot()->selected());
        // Past the last station Tab leaves the plot.
        QTest::keyClick(window->plot(), Qt::Key_End);
        QTest::keyClick(window->plot(), Qt::Key_Tab);
        QVERIFY(!window->plot()->hasFocus());
    }

    // A sort indicator section of -1 means the view is unsorted and shows the tour's order.
    void theTableIsOneStopForTabAndSortsByNameOnlyWhenAsked() {
        QTableView* table = window->table_view();
        QHeaderView* header = table->horizontalHeader();
        QCOMPARE(header->sortIndicatorSection(), -1);  // the tour's order, no mark
        QCOMPARE(cell(0, 0), QStringLiteral("Near. Neighb."));
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Near. Neighb."));
        // Clicks 5 pixels inside the first header section, at the header's vertical middle.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), 0);
        QStringList shown;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            shown << table->model()->index(row, 0).data().toString();
        }
        QStringList by_name = shown;
        // The expected order is case-insensitive and locale-aware, matching what the header click
        // must produce.
        std::sort(by_name.begin(), by_name.end(), [](const QString& a, const QString& b) {
            return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
        });
        QCOMPARE(shown, by_name);
        table->setFocus(Qt::TabFocusReason);
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex().row(), 1);
        // A single Tab leaves the table after moving within it, so the table is one stop in the
        // tab order.
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
        // Descending, then the tour's order again with no mark.
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        }
        QCOMPARE(header->sortIndicatorSection(), -1);
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Near. Neighb."));
    }

    // Setting the power to 3.3 through the session adds a 32nd list item labelled with that value.
    // Choosing the tour entry again restores the tour values and drops the extra item.
    void theMethodListShowsAMethodWithValuesOfItsOwn() {
        window->method_list()->setCurrentRow(entry_labelled("Inv. Dist. (1)"));
        QVERIFY(window->session().set_parameter(0, "3.3"));
        QCOMPARE(window->method_list()->currentItem()->text(), QStringLiteral("Inv. Dist. (3.3)"));
        QCOMPARE(window->method_list()->count(), 32);
        // The tour's entry chooses it at its tour values again.
        window->method_list()->setCurrentRow(entry_labelled("Inv. Dist. (1)"));
        QCOMPARE(window->history().setup().method,
                 explore::tour_method(entry_labelled("Inv. Dist. (1)")));
        QCOMPARE(window->method_list()->count(), 31);
        // A window that opens on values of one's own shows that entry in view.
        explore::Setup own = scenario(2);
        own.method = explore::tour_method(entry_labelled("Inv. Dist. (1)"));
        own.method.values[0] = 2.5f;
        // Opening a new window whose method has its own value shows that value in the chosen item.
        // Scrolling it into view may happen later, hence QTRY_VERIFY.
        open(own);
        QListWidget* list = window->method_list();
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Inv. Dist. (2.5)"));
        QTRY_VERIFY(list->viewport()->rect().contains(list->visualItemRect(list->currentItem())));
    }

    // The mouse sweeps positions 0 to 1000 in steps of 5, 201 moves, so the readout text changes
    // many times. Neither the window size nor the plot geometry may change along the way.
    void textsNeverWidenTheWindowNorRescaleThePlot() {
        explore::Setup setup = scenario(1);
        setup.method = explore::tour_method(entry_labelled("Kriging (Best Fit)"));
        setup.compare = explore::tour_method(entry_labelled("Kriging (Linear)"));
        open(setup);
        window->resize(1024, 700);
        QTest::qWait(20);
        const QSize size = window->size();
        const QRect plot = window->plot()->geometry();
        for (int move = 0; move <= 200; ++move) {
            QTest::mouseMove(window->plot(), at(move * 5.0, 0.5));
        }
        QVERIFY2(window->readout()->text().contains(QStringLiteral("Kriging (Linear)")),
                 qPrintable(window->readout()->text()));
        QCOMPARE(window->size(), size);
        QCOMPARE(window->plot()->geometry(), plot);
        // A station dragged to 440 lands there while the line under the plot changes.
        QTest::mousePress(window->plot(), Qt::LeftButton, {}, station(450));
        const QPoint target = at(440, 0.5);
        QTest::mouseMove(window->plot(), at(446, 0.5));
        QTest::mouseMove(window->plot(), target);
        QTest::mouseRelease(window->plot(), Qt::LeftButton, {}, target);
        QCOMPARE(stations()[9], position_at(target));
        QCOMPARE(window->size(), size);
    }

    // A 200 × 200 request is held to the window's minimum size. The test asks that this minimum be
    // at least 800 × 560.
    void aSmallWindowKeepsEveryTextReadable() {
        window->resize(200, 200);
        QTest::qWait(20);
        const QSize least = window->size();
        QVERIFY2(least.width() >= 800 && least.height() >= 560,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        explore::Setup setup = scenario(2);
        setup.method = explore::tour_method(entry_labelled("Kriging (Best Fit)"));
        setup.compare = explore::tour_method(entry_labelled("Mod. Inv. Dist. (3,50)"));
        // The compared method gets a value of its own, so its label is the longer labelled form
        // that column 0 must fit.
        setup.compare->values[0] = 2.25f;  // the longest kind of label: values of its own
        window->session().open(setup);
        QTest::qWait(20);
        QTableView* table = window->table_view();
        const QFontMetrics metrics(table->font());
        int widest = 0;
        for (int row = 0; row < window->score_model()->rowCount(); ++row) {
            // Each label is measured with the table's own font. Column 0 must be at least as wide
            // as the widest label.
            widest = std::max(widest, metrics.horizontalAdvance(cell(row, 0)));
        }
        QVERIFY2(table->columnWidth(0) >= widest,
                 qPrintable(QStringLiteral("%1 < %2").arg(table->columnWidth(0)).arg(widest)));
        QCheckBox* fit = window->findChild<QCheckBox*>();
        // The readout must end left of the first check box the window holds, so neither overlaps
        // the other.
        QVERIFY(window->readout()->geometry().right() < fit->geometry().left());
    }

    void editsThatBreakALimitAreRefusedAndChangeNothing() {
        // The station at 1000 stays.
        QTest::mouseClick(window->plot(), Qt::LeftButton, {}, station(1000));
        QTest::keyClick(window->plot(), Qt::Key_Delete);
        QCOMPARE(stations().size(), 12u);
        QCOMPARE(status(),
                 QStringLiteral(
                     "The stations at 0 and 1000 stay where they are: every method needs them."));
        QTest::mousePress(window->plot(), Qt::LeftButton, {}, station(0));
        QTest::mouseMove(window->plot(), at(100, 0.5));
        QTest::mouseRelease(window->plot(), Qt::LeftButton, {}, at(100, 0.5));
        QCOMPARE(stations().front(), 0);
        QVERIFY(!window->history().can_undo());
        // There are 21 stations at the most.
        open(scenario(1));
        QTest::mouseClick(window->plot(), Qt::LeftButton, {}, at(530, 0.4));
        QCOMPARE(stations().size(), 21u);
        QCOMPARE(status(),
                 QStringLiteral("There are already 21 stations, the most the methods take."));
        QVERIFY(!window->history().can_undo());
    }

    // Return commits the typed 2.5. The new row sits after the 31 tour rows (0 to 30), so it is
    // row 31 and becomes the chosen row. Its RMS must equal a direct evaluate() of the same layout
    // and method.
    void aParameterTypedInGetsItsOwnRow() {
        window->method_list()->setCurrentRow(entry_labelled("Inv. Dist. (1)"));
        auto* power = qobject_cast<QLineEdit*>(window->parameters()->field(0));
        QVERIFY(power);
        QCOMPARE(power->text(), QStringLiteral("1"));
        power->selectAll();
        QTest::keyClicks(power, QStringLiteral("2.5"));
        QTest::keyClick(power, Qt::Key_Return);
        const int row = row_labelled(QStringLiteral("Inv. Dist. (2.5)"));
        QCOMPARE(row, 31);
        const explore::Evaluation expected =
            explore::evaluate(window->history().setup().layout, window->history().setup().method);
        QCOMPARE(window->scores().rows[31].rms, expected.rms);
        QCOMPARE(window->scores().chosen_row, 31);

        // A power of 0 is outside (0, 20], so it is refused. The field goes back to showing 2.5
        // and the method keeps 2.5.
        power->selectAll();
        QTest::keyClicks(power, QStringLiteral("0"));
        QTest::keyClick(power, Qt::Key_Return);
        QCOMPARE(status(),
                 QStringLiteral("Power must be greater than 0 and at most 20; 0 is outside."));
        QCOMPARE(power->text(), QStringLiteral("2.5"));
        QCOMPARE(window->history().setup().method.values[0], 2.5f);
    }

    void aMethodThatCannotRunShowsWhyInItsRow() {
        explore::Setup setup = explore::default_setup();
        // With stations only at 0, 600 and 1000, Gauss-Ave (10) fails at x = 273. The row index
        // equals the entry index because the table is unsorted.
        setup.layout = explore::Layout{explore::Field::bump, {0, 600, 1000}};
        setup.method = explore::tour_method(entry_labelled("Gauss-Ave (10)"));
        open(setup);
        // In plain words in the row, the exact fault in its tooltip.
        const int row = entry_labelled("Gauss-Ave (10)");
        QCOMPARE(cell(row, 1), QStringLiteral("Every station is too far from x = 273: all its "
                                              "weights come out as 0."));
        QVERIFY(window->score_model()
                    ->index(row, 1)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("all its weights underflow to 0")));
        QVERIFY(cell(row, 2).isEmpty());
        // The fault text spans columns 1 to 3 of its row. The row above still shows a number, so
        // the span stays in one row.
        QCOMPARE(window->table_view()->columnSpan(row, 1), 3);
        QVERIFY(!cell(row - 1, 1).isEmpty());
        QVERIFY(cell(row - 1, 1).at(0).isDigit());
        // The test also waits for the leave-one-out pass on this layout to finish.
        QTRY_VERIFY_WITH_TIMEOUT(window->score_model()->leave_one_out_ready(), 20000);
    }

    void sortsByAColumnAndKeepsTheChosenRow() {
        // Sorting reads kSortRole rather than the display text, so the values compared are
        // numbers. They must not decrease. RMS errors are not negative, so starting from -1
        // accepts any first value.
        window->table_view()->sortByColumn(1, Qt::AscendingOrder);
        const QAbstractItemModel* view_model = window->table_view()->model();
        double last = -1.0;
        for (int row = 0; row < view_model->rowCount(); ++row) {
            const double value =
                view_model->index(row, 1).data(tour::ScoreModel::kSortRole).toDouble();
            QVERIFY(value >= last);
            last = value;
        }
        // chosen_row still names row 0 of the model after sorting moves rows in the view.
        QCOMPARE(window->scores().chosen_row, 0);
    }

    void savesOpensAndExportsWithoutLosingAnything() {
        // The click adds a station, so the saved setup differs from scenario 2.
        QTest::mouseClick(window->plot(), Qt::LeftButton, {}, at(250, 0.5));
        const QString setup_path = scratch.filePath(QStringLiteral("setup.json"));
        QVERIFY(window->save_setup(setup_path));
        QVERIFY(!window->isWindowModified());
        const explore::Setup saved = window->history().setup();

        // A save that cannot be written changes nothing.
        QVERIFY(!window->save_setup(scratch.filePath(QStringLiteral("missing/folder/x.json"))));
        QCOMPARE(window->path(), setup_path);

        // A bad file leaves the open setup as it is.
        const QString bad = scratch.filePath(QStringLiteral("bad.json"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A setup file with only two stations is well formed but breaks the least station count,
        // so it must be refused.
        file.write(
            R"({"format": "interp1d-tour setup", "version": 1, "field": "bump", "stations": [0, 1000]})");
        file.close();
        // This edit after the save makes the current setup differ from the saved one. The refused
        // open must leave that edit in place, and the later good open must replace it.
        QTest::mouseClick(window->plot(), Qt::LeftButton, {}, at(300, 0.5));
        const explore::Setup before = window->history().setup();
        QVERIFY(!window->open_setup(bad));
        QVERIFY(window->history().setup() == before);
        QVERIFY(status().contains(QStringLiteral("2 stations are too few")));

        // Opening the saved file restores exactly the saved setup and starts a new, empty undo
        // history.
        QVERIFY(window->open_setup(setup_path));
        QVERIFY(window->history().setup() == saved);
        QVERIFY(!window->history().can_undo());

        const QString png = scratch.filePath(QStringLiteral("plot.png"));
        const QString svg = scratch.filePath(QStringLiteral("plot.svg"));
        const QString csv = scratch.filePath(QStringLiteral("scores.csv"));
        QVERIFY(window->export_plot(png));
        QVERIFY(window->export_plot(svg));
        QVERIFY(window->export_table(csv));
        QVERIFY(!QImage(png).isNull());
        QFile svg_file(svg);
        QVERIFY(svg_file.open(QIODevice::ReadOnly));
        QVERIFY(svg_file.readAll().contains("<svg"));
        QFile csv_file(csv);
        QVERIFY(csv_file.open(QIODevice::ReadOnly));
        // Splitting on '\n' gives the header, the 31 tour rows, and an empty piece after the final
        // newline: 33 in all.
        const QList<QByteArray> lines = csv_file.readAll().split('\n');
        QCOMPARE(lines[0], QByteArray("method,rms_error,max_error,loo_rms_error,fault"));
        QCOMPARE(lines.size(), 33);  // header, 31 rows, the empty end
    }

    // The action is found by its text. The Form1 it opens is found among top-level widgets, and
    // the QPointer goes null once that form is deleted.
    void theTourOpenedBesideItEndsByClosingOnlyItself() {
        QAction* open_tour = nullptr;
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Open the &Tour")) {
                open_tour = action;
            }
        }
        QVERIFY(open_tour);
        open_tour->trigger();
        QPointer<tour::Form1> form;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<tour::Form1*>(top)) {
                form = found;
            }
        }
        QVERIFY(form);
        QVERIFY(form->isVisible());
        // Pressing Continue until the tour ends must close and delete the tour's form only. The
        // explorer stays open and still takes edits.
        while (!form->tour().ended()) {
            form->press_continue();
        }
        QTRY_VERIFY(!form);  // closed and deleted
        QVERIFY(window->isVisible());
        QTest::mouseClick(window->plot(), Qt::LeftButton, {}, at(250, 0.6));
        QCOMPARE(stations().size(), 13u);
    }

    void aLessonPlaysBesideTheExplorer() {
        // The title and the first step's text contain markup. Text shown as plain text is
        // displayed as written, so the img tag appears verbatim. `{rms:Lin. Int.}` becomes that
        // method's RMS, which the test expects to start with "0.".
        const explore::ParsedLesson parsed = explore::parse_lesson(R"({
          "format": "interp1d-tour lesson", "version": 1, "title": "<b>Two</b> steps",
          "steps": [
            {"text": "Linear: {rms:Lin. Int.}\n\n<img src=x onerror=alert(1)>",
             "setup": {"stations": [0, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000],
                       "method": {"name": "linint"}},
             "question": {"ask": "Which?", "choices": ["One & two", "Three"], "answer": 1,
                          "explain": "Because."}},
            {"text": "Fixed.", "setup": {"stations": [0, 300, 1000]}, "edit": false}]})");
        QVERIFY(parsed.ok());
        window->play_lesson(parsed.lesson);
        tour::LessonPanel* panel = window->lesson_panel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->step_label()->text(), QStringLiteral("Step 1 of 2"));
        QCOMPARE(panel->text_label()->textFormat(), Qt::PlainText);
        QVERIFY(
            panel->text_label()->text().endsWith(QStringLiteral("<img src=x onerror=alert(1)>")));
        const QString numbers = panel->text_label()->text();
        QVERIFY2(numbers.startsWith(QStringLiteral("Linear: 0.")), qPrintable(numbers));

        // The numbers follow an edit; Reset Step brings the step back.
        QTest::mouseClick(window->plot(), Qt::LeftButton, {}, at(250, 0.6));
        QVERIFY(panel->text_label()->text() != numbers);
        QTest::mouseClick(panel->reset_button(), Qt::LeftButton);
        QCOMPARE(panel->text_label()->text(), numbers);
        QCOMPARE(stations().size(), 12u);

        // A wrong answer is marked, the explanation shown, the answer kept.
        QCOMPARE(panel->choice_buttons().size(), 2u);
        QCOMPARE(panel->choice_buttons()[0]->shown_text(), QStringLiteral("One & two"));
        // Choice 0 is wrong because the answer is 1. Both buttons then carry a mark in words, and
        // a second click keeps the first answer and its feedback.
        QTest::mouseClick(panel->choice_buttons()[0], Qt::LeftButton);
        QCOMPARE(panel->feedback_label()->text(), QStringLiteral("Not quite. Because."));
        // Marked in words, not by colour alone; a second answer changes nothing.
        QCOMPARE(panel->choice_buttons()[0]->shown_text(),
                 QStringLiteral("\u2717 Your answer, wrong: One & two"));
        QCOMPARE(panel->choice_buttons()[1]->shown_text(),
                 QStringLiteral("\u2713 The right answer: Three"));
        QTest::mouseClick(panel->choice_buttons()[1], Qt::LeftButton);
        QVERIFY(panel->choice_buttons()[0]->isChecked());
        QCOMPARE(panel->feedback_label()->text(), QStringLiteral("Not quite. Because."));

        QTest::mouseClick(panel->continue_button(), Qt::LeftButton);
        QCOMPARE(panel->step_label()->text(), QStringLiteral("Step 2 of 2"));
        QCOMPARE(stations(), (std::vector<int>{0, 300, 1000}));
        // Step 2 sets "edit" to false, so a click on the plot adds nothing and explains why.
        QTest::mouseClick(window->plot(), Qt::LeftButton, {}, at(600, 0.6));
        QCOMPARE(stations().size(), 3u);
        QCOMPARE(status(), QStringLiteral("In this step the stations stay where they are."));

        // Past the last step comes a summary of the answers, and Continue is disabled there. Two
        // Back presses bring step 1 back with its feedback kept.
        QTest::mouseClick(panel->continue_button(), Qt::LeftButton);
        QCOMPARE(panel->text_label()->text(),
                 QStringLiteral("You answered 1 of 1 question: 0 right, 1 wrong."));
        QVERIFY(!panel->continue_button()->isEnabled());
        QTest::mouseClick(panel->back_button(), Qt::LeftButton);
        QTest::mouseClick(panel->back_button(), Qt::LeftButton);
        QCOMPARE(panel->step_label()->text(), QStringLiteral("Step 1 of 2"));
        QCOMPARE(panel->feedback_label()->text(), QStringLiteral("Not quite. Because."));
    }

    void theLessonPanelWrapsEveryTextAndComesBackAfterClosing() {
        const QString choice =
            QString(QStringLiteral("Kriging is an exact interpolator: ")).repeated(6).left(200);
        const QString lesson =
            QStringLiteral(R"({"format": "interp1d-tour lesson", "version": 1, "title": "%1",
              "steps": [{"text": "%2", "question": {"ask": "%2", "choices": ["%3", "Short"],
                         "answer": 0, "explain": "%2"}}]})")
                .arg(QString(QLatin1Char('T')).repeated(3) + QStringLiteral(" title").repeated(15),
                     QStringLiteral("A long text without end ").repeated(20), choice);
        const explore::ParsedLesson parsed = explore::parse_lesson(lesson.toStdString());
        QVERIFY2(parsed.ok(), parsed.ok() ? "" : parsed.problems.front().c_str());
        window->play_lesson(parsed.lesson);
        tour::LessonPanel* panel = window->lesson_panel();
        QTest::qWait(20);
        // Every visible child's right edge, mapped into the content widget, must lie within its
        // width, so nothing is cut off or scrolls sideways. QVERIFY inside the lambda returns only
        // from the lambda.
        const auto fits = [&] {
            const QWidget* content = panel->findChild<QWidget*>(QStringLiteral("LessonContent"));
            const QWidget* viewport = content->parentWidget();
            QVERIFY(content->width() <= viewport->width());
            for (const QWidget* child : content->findChildren<QWidget*>()) {
                if (child->isVisible()) {
                    QVERIFY2(
                        child->mapTo(content, QPoint(child->width(), 0)).x() <= content->width(),
                        qPrintable(child->objectName() + child->metaObject()->className()));
                }
            }
        };
        fits();
        // A choice button taller than two lines of text shows that the long choice wrapped.
        QVERIFY(panel->choice_buttons()[0]->height() > 2 * panel->fontMetrics().height());
        QTest::mouseClick(panel->choice_buttons()[0], Qt::LeftButton);
        QTest::qWait(20);
        fits();
        // Closed, the panel hides and the lesson goes on; the View menu shows it again.
        QDockWidget* dock = window->findChild<QDockWidget*>(QStringLiteral("LessonDock"));
        // Closing the dock hides the panel but keeps the lesson. Its toggle action brings the
        // panel back, with the right-answer feedback still shown.
        dock->close();
        QVERIFY(window->lesson());
        QVERIFY(dock->toggleViewAction()->isEnabled());
        dock->toggleViewAction()->trigger();
        QVERIFY(dock->isVisible());
        QCOMPARE(panel->feedback_label()->text().left(6), QStringLiteral("Right."));
    }

    void aBadLessonFileChangesNothing() {
        const QString bad = scratch.filePath(QStringLiteral("bad-lesson.json"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // "answer" 5 points past the two choices, so parsing the file must fail.
        file.write(R"({"format": "interp1d-tour lesson", "version": 1, "title": "x",
                       "steps": [{"text": "a", "question": {"ask": "?", "choices": ["a", "b"],
                                  "answer": 5, "explain": "e"}}]})");
        file.close();
        const explore::Setup before = window->history().setup();
        // A refused lesson leaves no lesson playing and the setup unchanged. The status names the
        // step and the field at fault.
        QVERIFY(!window->open_lesson(bad));
        QVERIFY(!window->lesson());
        QVERIFY(window->history().setup() == before);
        QVERIFY(status().contains(
            QStringLiteral("step 1, question.answer: 5 is not one of the choices")));
    }

    void thePlotShowsTheChosenAndTheComparedMethod() {
        // The compare box's items sit one past the entry index, so entry k is item k + 1.
        // setCurrentIndex does not emit activated(), so the signal is emitted by hand as a user
        // choice would.
        window->compare_box()->setCurrentIndex(entry_labelled("Kriging (Linear)") + 1);
        emit window->compare_box()->activated(entry_labelled("Kriging (Linear)") + 1);
        QVERIFY(window->history().setup().compare.has_value());
        const QImage image = window->plot()->grab().toImage();
        int red = 0;
        int blue = 0;
        // Counts nearly pure red and nearly pure blue pixels in the plot's image. More than 500 of
        // each shows that both methods' lines are drawn.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 220 && c.green() < 40 && c.blue() < 40;
                blue += c.blue() > 220 && c.red() < 40 && c.green() < 40;
            }
        }
        QVERIFY2(red > 500, qPrintable(QString::number(red)));
        QVERIFY2(blue > 500, qPrintable(QString::number(blue)));
        QTest::mouseMove(window->plot(), at(250, 0.5));
        // The readout starts with the whole position under the mouse, computed from the same pixel
        // the move used.
        const QString x = QStringLiteral("x = %1 ").arg(position_at(at(250, 0.5)));
        QVERIFY2(window->readout()->text().startsWith(x), qPrintable(window->readout()->text()));
        QVERIFY(window->readout()->text().contains(QStringLiteral("Kriging (Linear)")));
        QVERIFY(window->readout()->text().contains(QStringLiteral(" \u00b1 2\u03c3 ")));
    }
};

// QTEST_MAIN supplies main() with an application object. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ExplorerWindowTest)
#include "test_explorer_window.moc"
