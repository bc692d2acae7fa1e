/*
 * The explorer window's side panel. It has three group boxes whose widgets send the user's choices
 * to the Session, and show_session sets those widgets back from the session's setup. The method
 * list holds one item per catalogue entry, and the compare box holds one per entry after a leading
 * "(nothing)". Each gets one extra item at the end while its method has values that match no
 * entry. The method list is updated under a signal blocker, and the combo boxes react only to
 * activated, which only user actions fire, so showing the session never feeds back into it.
 */
#include "window/explorer_controls.hpp"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include "explore/explorer_view.hpp"

namespace tour {

namespace {

QString text_of(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

ExplorerControls::ExplorerControls(explore::Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setMinimumWidth(280);
    setMaximumWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(build_layout_box());
    layout->addWidget(build_method_box(), 1);
    layout->addWidget(build_compare_box());
}

QWidget* ExplorerControls::build_layout_box() {
    auto* box = new QGroupBox(tr("Stations and field"));
    auto* form = new QVBoxLayout(box);
    auto* presets = new QHBoxLayout;
    // Each of scenarios 1 to 3 loads its preset, and preset_description for that number becomes
    // the button's tooltip.
    for (int scenario = 1; scenario <= 3; ++scenario) {
        auto* button = new QPushButton(tr("Scenario %1").arg(scenario));
        button->setToolTip(text_of(explore::preset_description(scenario)));
        connect(button, &QPushButton::clicked, this,
                [this, scenario] { session_.load_preset(scenario); });
        presets->addWidget(button);
    }
    form->addLayout(presets);
    field_ = new QComboBox;
    field_->setAccessibleName(tr("True field"));
    for (const explore::Field field : explore::kFields) {
        field_->addItem(QString::fromUtf8(explore::field_label(field)));
    }
    // The handler uses activated rather than an index change, so setting the index in show_session
    // does not call set_field again.
    connect(field_, &QComboBox::activated, this,
            [this](int index) { session_.set_field(explore::field_at(index)); });
    auto* field_row = new QHBoxLayout;
    field_row->addWidget(new QLabel(tr("True field:")));
    field_row->addWidget(field_, 1);
    form->addLayout(field_row);
    station_count_ = new QLabel;
    station_count_->setWordWrap(true);
    form->addWidget(station_count_);
    remove_ = new QPushButton(tr("Remove the selected station"));
    connect(remove_, &QPushButton::clicked, this, [this] { session_.remove_selected(); });
    form->addWidget(remove_);
    return box;
}

QWidget* ExplorerControls::build_method_box() {
    auto* box = new QGroupBox(tr("Method"));
    auto* layout = new QVBoxLayout(box);
    methods_ = new QListWidget;
    methods_->setObjectName(QStringLiteral("MethodList"));
    methods_->setAccessibleName(tr("Method"));
    methods_->viewport()->installEventFilter(this);
    for (const CatalogueEntry& entry : catalogue()) {
        methods_->addItem(QString::fromUtf8(entry.label));
    }
    connect(methods_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row after the tour's methods is the chosen method's own values.
        const bool tour_entry = row >= 0 && row < static_cast<int>(catalogue().size());
        // Clicking the entry that is already chosen calls choose_method only while the setup's
        // values no longer match that entry. Clicking the extra row past the catalogue does
        // nothing.
        if (tour_entry && (row != session_.setup().method.entry ||
                           !explore::matching_entry(session_.setup().method))) {
            session_.choose_method(row);
        }
    });
    layout->addWidget(methods_, 1);
    parameters_ = new ParameterPanel;
    connect(parameters_, &ParameterPanel::parameter_entered, this,
            [this](int index, const QString& text) {
                if (!session_.set_parameter(index, text.toStdString())) {
                    show_session();  // a refused value is typed over by the setup's
                }
            });
    connect(parameters_, &ParameterPanel::reset_requested, this,
            [this] { session_.use_tour_values(); });
    layout->addWidget(parameters_);
    return box;
}

QWidget* ExplorerControls::build_compare_box() {
    auto* box = new QGroupBox(tr("Compare with"));
    auto* layout = new QVBoxLayout(box);
    compare_ = new QComboBox;
    compare_->setAccessibleName(tr("Compare with"));
    compare_->addItem(tr("(nothing)"));
    for (const CatalogueEntry& entry : catalogue()) {
        compare_->addItem(QString::fromUtf8(entry.label));
    }
    connect(compare_, &QComboBox::activated, this, [this](int index) {
        // Index 0 is "(nothing)" and index i is catalogue entry i - 1. With a catalogue of 5,
        // index 3 chooses entry 2, and index 6, the own-values item, is ignored.
        if (index > static_cast<int>(catalogue().size())) {
            return;  // the compared method's own values, already shown
        }
        session_.choose_compare(index == 0 ? std::nullopt : std::optional<int>(index - 1));
    });
    layout->addWidget(compare_);
    return box;
}

void ExplorerControls::show_session() {
    const explore::Setup& setup = session_.setup();
    show_method();
    field_->setCurrentIndex(explore::field_index(setup.layout.field));
    parameters_->show_method(setup.method);
    show_compare();
    show_stations();
}

// The method as it is: its tour entry, or with values of its own its label
// after the tour's methods.
void ExplorerControls::show_method() {
    const explore::MethodChoice& method = session_.setup().method;
    const int tour_items = static_cast<int>(catalogue().size());
    // The blocker keeps setCurrentRow from reaching the currentRowChanged handler, which would
    // call choose_method.
    const QSignalBlocker quiet(methods_);
    if (explore::matching_entry(method)) {
        delete methods_->takeItem(tour_items);  // nothing past the end: nullptr
        methods_->setCurrentRow(method.entry);
    } else {
        const QString label = text_of(explore::method_label(method));
        // The own-values item is added only once and after that is only relabelled.
        if (methods_->count() == tour_items) {
            auto* own = new QListWidgetItem(label);
            QFont italic = own->font();
            italic.setItalic(true);
            own->setFont(italic);
            own->setToolTip(tr("The chosen method with values of its own"));
            methods_->addItem(own);
        }
        methods_->item(tour_items)->setText(label);
        methods_->setCurrentRow(tour_items);
    }
    methods_->scrollToItem(methods_->currentItem());
}

bool ExplorerControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == methods_->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        // After the list has laid its items out for the new size.
        QTimer::singleShot(0, methods_,
                           [this] { methods_->scrollToItem(methods_->currentItem()); });
    }
    return QWidget::eventFilter(watched, event);
}

void ExplorerControls::show_compare() {
    // A compared method with values of its own (from a setup file) is shown
    // under its label after the tour's methods.
    const explore::Setup& setup = session_.setup();
    // Here tour_items also counts "(nothing)", so the own-values item sits at catalogue size + 1,
    // the index that the activated handler ignores.
    const int tour_items = static_cast<int>(catalogue().size()) + 1;
    const bool own_values = setup.compare && !explore::matching_entry(*setup.compare);
    if (own_values) {
        const QString label = text_of(explore::method_label(*setup.compare));
        if (compare_->count() == tour_items) {
            compare_->addItem(label);
        }
        compare_->setItemText(tour_items, label);
        compare_->setCurrentIndex(tour_items);
        return;
    }
    if (compare_->count() > tour_items) {
        compare_->removeItem(tour_items);
    }
    // Entry e is shown at index e + 1, just past "(nothing)".
    compare_->setCurrentIndex(setup.compare ? setup.compare->entry + 1 : 0);
}

void ExplorerControls::show_stations() {
    // Decimals in the selected station's text use the current QLocale's decimal point.
    const std::string selected =
        explore::selected_text(session_, QLocale().decimalPoint().toStdString());
    // The count text comes first, then the selected station's description, or the hint when
    // selected_text is empty.
    station_count_->setText(text_of(explore::count_text(session_.layout())) + QLatin1Char(' ') +
                            (selected.empty()
                                 ? tr("Click the plot to add a station, drag one to move it.")
                                 : text_of(selected)));
    remove_->setEnabled(explore::can_remove_selected(session_));
}

}  // namespace tour
