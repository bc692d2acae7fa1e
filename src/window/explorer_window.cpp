/*
 * Builds the explorer's main window around the one Session it owns. On the left, a vertical
 * splitter holds the plot box and the score table; the controls sit on the right. The status bar
 * holds the key hint and the leave-one-out state, and a lesson dock starts hidden. The constructor
 * subscribes to the session, then calls session_changed with every bit set so all parts show the
 * starting state. After that, each change arrives as a bit mask, and only the parts whose bits are
 * set are refreshed. The table shows a ScoreModel through a sort proxy, so view rows are mapped to
 * source rows, and column spans are redone after each reset or re-sort.
 */
#include "window/explorer_window.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>

#include "explore/builtin_lessons.hpp"
#include "explore/value_line.hpp"
#include "window/elided_label.hpp"
#include "window/form1.hpp"

namespace tour {

namespace {

// Eight seconds for a refusal message in the status bar.
constexpr int kMessageMillis = 8000;

QString text_of(const std::string& text) {
    // fromStdString reads the bytes as UTF-8.
    return QString::fromStdString(text);
}

}  // namespace

ExplorerWindow::ExplorerWindow(explore::Setup setup, QString path, QWidget* parent)
    : QMainWindow(parent), session_(std::move(setup)), path_(std::move(path)) {
    setObjectName(QStringLiteral("ExplorerWindow"));
    // Smaller, and texts would be cut or overlap.
    setMinimumSize(900, 600);
    resize(1280, 820);

    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(build_plot_box());
    left->addWidget(build_table());
    // With stretch 3 to 2, the plot gets three fifths of the extra height; at 386 and 387 all
    // extra width goes to the left side and none to the controls.
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 2);
    controls_ = new ExplorerControls(session_);
    auto* whole = new QSplitter(Qt::Horizontal);
    whole->addWidget(left);
    whole->addWidget(controls_);
    whole->setStretchFactor(0, 1);
    whole->setStretchFactor(1, 0);
    setCentralWidget(whole);

    // The keys' hint, which a message hides while it shows.
    key_hint_ = new ElidedLabel;
    key_hint_->setObjectName(QStringLiteral("KeyHint"));
    statusBar()->addWidget(key_hint_, 1);
    // plot_ must already exist, which build_plot_box above makes sure of.
    connect(plot_, &ExplorerPlot::focus_changed, this, &ExplorerWindow::show_key_hint);
    show_key_hint(false);
    loo_state_ = new QLabel;
    // A permanent widget sits at the right and is not hidden by temporary messages, unlike the key
    // hint.
    statusBar()->addPermanentWidget(loo_state_);
    // Must follow build_plot_box, because the fit action is connected to fit_, and precede the
    // dock code, which uses view_menu_.
    build_menus();

    lesson_panel_ = new LessonPanel;
    lesson_dock_ = new QDockWidget(tr("Lesson"), this);
    lesson_dock_->setObjectName(QStringLiteral("LessonDock"));
    lesson_dock_->setWidget(lesson_panel_);
    lesson_dock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, lesson_dock_);
    lesson_dock_->hide();
    // Closed, the panel hides; the View menu shows it again.
    QAction* show_lesson = lesson_dock_->toggleViewAction();
    show_lesson->setText(tr("&Lesson Panel"));
    show_lesson->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    // Off until a lesson plays: play_lesson enables it and stop_lesson disables it again.
    show_lesson->setEnabled(false);
    view_menu_->addAction(show_lesson);

    // The returned id is kept so the destructor can unwatch.
    watch_ = session_.watch([this](unsigned changes) { session_changed(changes); });
    loo_ = std::make_unique<LooThread>(session_);
    // All bits set, so every part fills itself in once.
    session_changed(~0u);
}

ExplorerWindow::~ExplorerWindow() {
    // Unwatching first means no change reaches a window that is being taken apart. The panel is
    // then detached before its player is freed, so it never points at a freed player.
    session_.unwatch(watch_);
    lesson_panel_->show_player(nullptr);
    lesson_.reset();
    loo_.reset();
    // The parts view the session, which goes first among the members.
    delete takeCentralWidget();
    // Both have this as parent, and the base class would delete them only after session_ has been
    // destroyed; deleting them here does it while the session still lives.
    delete sorted_;
    delete model_;
}

QWidget* ExplorerWindow::build_plot_box() {
    plot_ = new ExplorerPlot(session_);
    plot_->setObjectName(QStringLiteral("ExplorerPlot"));
    // show_readout also stores the position in hover_x_, so session_changed can redo the line for
    // the last pointer position.
    connect(plot_, &ExplorerPlot::hovered, this, &ExplorerWindow::show_readout);
    fit_ = new QCheckBox(tr("&Fit the estimate"));
    fit_->setToolTip(tr("Widen the value axis to show estimates outside -0.1 to 1.2"));
    // The checkbox and the View action mirror each other. Setting either to the value it already
    // has sends no toggled signal, so the mirroring stops after one round.
    connect(fit_, &QCheckBox::toggled, this, [this](bool on) {
        fit_action_->setChecked(on);
        show_scene();
    });
    // Neither the line under the plot nor the notes may change the plot's
    // size while the pointer moves or a station is dragged: the line is cut
    // where it is too long, and the notes have a place of two lines of their
    // own, which scrolls if they need more.
    readout_ = new ElidedLabel;
    readout_->setObjectName(QStringLiteral("Readout"));
    notes_ = new QLabel;
    notes_->setObjectName(QStringLiteral("PlotNotes"));
    notes_->setWordWrap(true);
    notes_->setTextFormat(Qt::PlainText);
    notes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notes_->setStyleSheet(QStringLiteral("color: rgb(150, 0, 0)"));
    notes_->setAccessibleName(tr("Notes on the plot"));
    auto* notes_place = new QScrollArea;
    notes_place->setObjectName(QStringLiteral("PlotNotesPlace"));
    notes_place->setWidget(notes_);
    notes_place->setWidgetResizable(true);
    notes_place->setFrameShape(QFrame::NoFrame);
    notes_place->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    notes_place->setFocusPolicy(Qt::NoFocus);
    // Two line spacings plus 4 pixels: a line spacing of 16 gives a fixed 36 pixels.
    notes_place->setFixedHeight(2 * notes_->fontMetrics().lineSpacing() + 4);

    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_, 1);
    auto* under_plot = new QHBoxLayout;
    under_plot->addWidget(readout_, 1);
    under_plot->addWidget(fit_);
    layout->addLayout(under_plot);
    layout->addWidget(notes_place);
    return box;
}

QTableView* ExplorerWindow::build_table() {
    model_ = new ScoreModel(session_, this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    // Sorting compares the model's kSortRole values, not the shown text.
    sorted_->setSortRole(ScoreModel::kSortRole);
    table_view_ = new QTableView;
    table_view_->setObjectName(QStringLiteral("ScoreTable"));
    table_view_->setModel(sorted_);
    // The tour's order until a header is clicked; a third click on it brings
    // that order back. Method sorts by name.
    sorted_->setSortCaseSensitivity(Qt::CaseInsensitive);
    sorted_->setSortLocaleAware(true);
    table_view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_view_->horizontalHeader()->setSortIndicatorClearable(true);
    table_view_->setSortingEnabled(true);
    // One stop for Tab; the arrow keys move inside.
    table_view_->setTabKeyNavigation(false);
    table_view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_view_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_view_->verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels.
    table_view_->verticalHeader()->setDefaultSectionSize(table_view_->fontMetrics().height() + 6);
    QHeaderView* header = table_view_->horizontalHeader();
    // The method's name takes the width it needs; the numbers share the rest.
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Set after the general Stretch mode, so it overrides it for the method column alone.
    header->setSectionResizeMode(ScoreModel::method_column, QHeaderView::ResizeToContents);
    // No number column narrower than the widest title with its sort mark: a
    // narrow window scrolls the table instead of cutting a title.
    int widest_title = 0;
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString title =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        widest_title = std::max(widest_title, header->fontMetrics().horizontalAdvance(title));
    }
    // The margin of two font heights leaves room for the sort mark: a widest title of 80 pixels
    // with a font height of 14 gives 108.
    header->setMinimumSectionSize(widest_title + 2 * header->fontMetrics().height());
    table_view_->setAccessibleName(tr("Score table"));
    // Spans are set at view rows, so they are redone both when the model resets and when sorting
    // moves rows in the proxy.
    connect(model_, &QAbstractItemModel::modelReset, this, &ExplorerWindow::show_spans);
    connect(sorted_, &QAbstractItemModel::layoutChanged, this, &ExplorerWindow::show_spans);
    connect(table_view_, &QTableView::activated, this, [this](const QModelIndex& index) {
        // The view's row is mapped through the proxy and then used as an index into
        // scores().methods. Rows without tour_values choose nothing.
        const int row = sorted_->mapToSource(index).row();
        const explore::TableMethod& method = scores().methods[static_cast<std::size_t>(row)];
        if (method.tour_values) {
            session_.choose_method(method.method.entry);
        }
    });
    return table_view_;
}

void ExplorerWindow::build_menus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open Setup..."), QKeySequence::Open, this, &ExplorerWindow::open_dialog);
    file->addAction(tr("Open &Lesson..."), this, &ExplorerWindow::open_lesson_dialog);
    stop_lesson_ = file->addAction(tr("S&top the Lesson"), this, &ExplorerWindow::stop_lesson);
    stop_lesson_->setEnabled(false);
    file->addAction(tr("&Save Setup"), QKeySequence::Save, this, [this] { save_dialog(false); });
    file->addAction(tr("Save Setup &As..."), QKeySequence::SaveAs, this,
                    [this] { save_dialog(true); });
    file->addSeparator();
    file->addAction(tr("Export &Plot..."), this, &ExplorerWindow::export_plot_dialog);
    file->addAction(tr("Export &Table..."), this, &ExplorerWindow::export_table_dialog);
    file->addAction(tr("Export &Curves (CSV)..."), this, &ExplorerWindow::export_curves_dialog);
    file->addSeparator();
    // Closing goes through closeEvent, which asks may_drop_changes first.
    file->addAction(tr("&Close"), QKeySequence::Close, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    undo_ = edit->addAction(tr("&Undo"), this, [this] { session_.undo(); });
    undo_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    redo_ = edit->addAction(tr("&Redo"), this, [this] { session_.redo(); });
    redo_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    edit->addSeparator();
    remove_action_ = edit->addAction(tr("Remove the Selected &Station"), this,
                                     [this] { session_.remove_selected(); });

    view_menu_ = menuBar()->addMenu(tr("&View"));
    fit_action_ = view_menu_->addAction(tr("&Fit the Estimate"));
    fit_action_->setCheckable(true);
    fit_action_->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(fit_action_, &QAction::toggled, fit_, &QCheckBox::setChecked);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("Open the &Tour"), this, &ExplorerWindow::open_tour);
    QMenu* lessons = help->addMenu(tr("&Lessons"));
    for (const explore::BuiltinLesson& builtin : explore::builtin_lessons()) {
        // Built-in lessons are parsed once, when the menu is built. Each entry's lambda keeps its
        // own copy of the parsed lesson, and a lesson plays only after may_drop_changes agrees.
        const explore::ParsedLesson parsed = explore::parse_lesson(builtin.text);
        if (!parsed.ok()) {
            continue;  // the tests see to it that none is wrong
        }
        lessons->addAction(QString::fromStdString(parsed.lesson.title), this,
                           [this, lesson = parsed.lesson] {
                               if (may_drop_changes()) {
                                   play_lesson(lesson);
                               }
                           });
    }
    help->addAction(tr("&About"), this, &ExplorerWindow::about);
}

void ExplorerWindow::session_changed(unsigned changes) {
    using S = explore::Session;
    // The model sees every change and picks out for itself what concerns it.
    model_->session_changed(changes);
    // A change with only selection_changed set redraws the scene and the readout and refreshes the
    // controls and the actions. It leaves the spans, the title and the lesson panel alone.
    if (changes & (S::table_changed | S::loo_changed)) {
        show_spans();
        loo_state_->setText(session_.loo_ready() ? tr("Leave-one-out: ready")
                                                 : tr("Leave-one-out: computing\u2026"));
    }
    if (changes & (S::setup_changed | S::table_changed | S::selection_changed)) {
        show_scene();
        // The values under the pointer may have changed even though the pointer has not moved, so
        // the line is redone at the stored position.
        show_readout(hover_x_);
    }
    if (changes & (S::setup_changed | S::selection_changed | S::history_changed)) {
        controls_->show_session();
        show_actions();
    }
    if (changes & S::history_changed) {
        show_title();
    }
    if (lesson_ && (changes & (S::table_changed | S::loo_changed))) {
        lesson_panel_->refresh();  // its numbers follow the table
    }
    if (changes & S::refusal_changed) {
        // An empty refusal clears any message still showing.
        if (session_.refusal().empty()) {
            statusBar()->clearMessage();
        } else {
            statusBar()->showMessage(text_of(session_.refusal()), kMessageMillis);
            controls_->show_session();  // a refused value is typed over by the setup's
        }
    }
}

void ExplorerWindow::show_scene() {
    // The scene is built anew on each call with the current fit choice; its notes go into notes_
    // one per line.
    const explore::Scene scene = session_.scene(fit_->isChecked());
    QStringList notes;
    for (const std::string& note : scene.notes) {
        notes << text_of(note);
    }
    notes_->setText(notes.join(QLatin1Char('\n')));
    plot_->show_scene(scene);
}

void ExplorerWindow::show_spans() {
    // Old spans sit at view rows that sorting may have moved, so all are cleared before new ones
    // are set. A span above 1 merges that many cells from the column rightward.
    table_view_->clearSpans();
    for (int row = 0; row < sorted_->rowCount(); ++row) {
        const int source = sorted_->mapToSource(sorted_->index(row, 0)).row();
        for (int column = ScoreModel::rms_column; source >= 0 && column < ScoreModel::column_count;
             ++column) {
            if (const int span = model_->span(source, column); span > 1) {
                table_view_->setSpan(row, column, 1, span);
            }
        }
    }
}

void ExplorerWindow::show_actions() {
    const explore::History& history = session_.history();
    undo_->setEnabled(history.can_undo());
    // With an undo name of X, the text reads "&Undo X"; with nothing to undo it is plain again.
    undo_->setText(history.can_undo() ? tr("&Undo %1").arg(text_of(history.undo_name()))
                                      : tr("&Undo"));
    redo_->setEnabled(history.can_redo());
    redo_->setText(history.can_redo() ? tr("&Redo %1").arg(text_of(history.redo_name()))
                                      : tr("&Redo"));
    remove_action_->setEnabled(explore::can_remove_selected(session_));
}

void ExplorerWindow::show_title() {
    const QString name = path_.isEmpty() ? tr("Untitled") : QFileInfo(path_).fileName();
    // Qt shows the modified mark at [*] when setWindowModified is true.
    setWindowTitle(tr("%1[*] - Interpolation Explorer").arg(name));
    setWindowModified(session_.history().modified());
}

void ExplorerWindow::show_readout(std::optional<double> x) {
    hover_x_ = x;
    // The locale's decimal point is passed on, so the line's numbers use the window's separator.
    readout_->set_line(QString::fromStdString(explore::value_line(
        session_.setup(), session_.table(), x, locale().decimalPoint().toStdString())));
}

void ExplorerWindow::play_lesson(explore::Lesson lesson) {
    // The panel is detached before the old player is freed. path_ is cleared so the title shows
    // Untitled.
    lesson_panel_->show_player(nullptr);
    lesson_.reset();
    path_.clear();
    // The new player works on the same session as the window.
    lesson_ = std::make_unique<explore::LessonPlayer>(session_, std::move(lesson));
    lesson_panel_->show_player(lesson_.get());
    lesson_dock_->setWindowTitle(
        tr("Lesson: %1").arg(QString::fromStdString(lesson_->lesson().title)));
    lesson_dock_->show();
    lesson_dock_->toggleViewAction()->setEnabled(true);
    stop_lesson_->setEnabled(true);
    show_title();
}

void ExplorerWindow::stop_lesson() {
    // As in play_lesson, the panel lets go of the player before the player is freed.
    lesson_panel_->show_player(nullptr);
    lesson_.reset();
    lesson_dock_->hide();
    lesson_dock_->toggleViewAction()->setEnabled(false);
    stop_lesson_->setEnabled(false);
}

void ExplorerWindow::show_key_hint(bool plot_focused) {
    key_hint_->set_line(
        plot_focused ? tr("Tab or \u2190/\u2192: next station \u00b7 Shift+\u2190/\u2192: move it "
                          "by 1, Page Up/Down by 10 \u00b7 Insert: add one \u00b7 Delete: "
                          "remove it \u00b7 Esc: none")
                     : tr("Click the plot to add a station, drag one to move it; or Tab to "
                          "the plot and use the keys."));
}

void ExplorerWindow::open_tour() {
    if (!tour_window_) {
        // Made without a parent, and deleted when closed. The QPointer then becomes null, so the
        // next call makes a new tour window.
        tour_window_ = new Form1(nullptr, Form1::Presentation::interactive, Form1::Ending::window);
        tour_window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    tour_window_->show();
    tour_window_->raise();
    tour_window_->activateWindow();
}

void ExplorerWindow::about() {
    // In quiet mode no box is shown.
    if (quiet_) {
        return;
    }
    QMessageBox::about(
        this, tr("About the Interpolation Explorer"),
        tr("<p><b>Interpolation Explorer</b>, part of interp1d-tour %1.</p>"
           "<p>Move, add and remove stations, change a method's parameters, and see what every "
           "method of the tour makes of it: its error against the true field, and its "
           "leave-one-out error, which needs no true field.</p>"
           "<p>The numbers come from the tour's own procedures.</p>")
            .arg(QApplication::applicationVersion()));
}

void ExplorerWindow::closeEvent(QCloseEvent* event) {
    if (may_drop_changes()) {
        // The leave-one-out thread object is destroyed before the close is accepted. A refusal
        // from may_drop_changes keeps the window open.
        loo_.reset();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace tour
