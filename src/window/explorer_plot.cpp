/*
 * Paints the session's scene and turns the mouse and the keys into calls on the session, which
 * selects, moves, adds or removes stations. Each mapping between widget pixels and world positions
 * builds a PlotFrame from the current scene and the widget's rect, so it follows the last scene
 * handed to show_scene and the widget's current size. A left press records either the station
 * being dragged, with a fresh gesture number from the session, or the empty point pressed. Moves
 * then drag that station under the same gesture, or drop the pending add once the pointer strays
 * past the slack. The release adds a station only if the pending point survived.
 */
#include "window/explorer_plot.hpp"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "window/scene_painter.hpp"

namespace tour {

namespace {
// Pick radius in pixels: in_plot widens the plot area by it sideways, and station_under turns it
// into world units for station_near.
constexpr double kPickPixels = explore::kMouseReach.pick;
// How far, in pixels, the pointer may move between press and release for the press still to count
// as a click that adds a station.
constexpr double kClickSlack = explore::kMouseReach.slack;
}  // namespace

ExplorerPlot::ExplorerPlot(explore::Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    // Both clicks and Tab must be able to give the plot focus, because the key handling and the
    // window's key hint depend on it.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and hovered and the cursor
    // shape would not follow the pointer.
    setMouseTracking(true);
    setMinimumSize(420, 260);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Plot of the stations, the true field and the estimates"));
    // Screen readers get the same key list as key_help returns.
    setAccessibleDescription(key_help());
}

QString ExplorerPlot::key_help() {
    return tr(
        "Click to add a station, drag a station to move it. Keys: Tab or the left and right "
        "arrows go from station to station; Shift with an arrow moves the selected station by 1, "
        "Page Up and Page Down by 10; Insert adds a station halfway to the next, Delete removes "
        "the selected one, Escape selects none.");
}

void ExplorerPlot::show_scene(explore::Scene scene) {
    scene_ = std::move(scene);
    // update only schedules a repaint; paintEvent draws scene_ later.
    update();
}

double ExplorerPlot::world_x(QPointF point) const {
    // A new PlotFrame on each call means a resize or a new scene changes the mapping from the next
    // call on.
    return PlotFrame(scene_, rect()).to_world_x(point.x());
}

QPointF ExplorerPlot::world_point(double x, double y) const {
    return PlotFrame(scene_, rect()).to_device(x, y);
}

QPointF ExplorerPlot::station_point(int position) const {
    // The dot's height is explore::observed of the layout's field at the station's position.
    return PlotFrame(scene_, rect())
        .to_device(position, explore::observed(session_.layout().field, position));
}

bool ExplorerPlot::in_plot(QPointF point) const {
    // Only the sides are widened, so a station at either end of the axis can still be picked from
    // just outside the area; the top and bottom stay as they are.
    return PlotFrame(scene_, rect())
        .area()
        .adjusted(-kPickPixels, 0, kPickPixels, 0)
        .contains(point);
}

std::optional<int> ExplorerPlot::station_under(QPointF point) const {
    if (!in_plot(point)) {
        return std::nullopt;
    }
    // With a pick of 6 pixels and 0.5 world units per pixel, station_near searches within 3 world
    // units of the pointer's x.
    const PlotFrame frame(scene_, rect());
    return explore::station_near(session_.layout(), frame.to_world_x(point.x()),
                                 kPickPixels * frame.world_per_pixel());
}

void ExplorerPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint_scene(painter, scene_, rect(), locale(), Notes::elsewhere);
    // A dotted rectangle, pulled in one pixel at the right and bottom so it stays inside the
    // widget, marks keyboard focus.
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1.0, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ExplorerPlot::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a gesture; other buttons go to the base class untouched.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Focus is taken so the keys then act on the station this press selects.
    setFocus(Qt::MouseFocusReason);
    const QPointF point = event->position();
    if (const auto index = station_under(point)) {
        session_.select(session_.layout().stations[static_cast<std::size_t>(*index)]);
        dragging_ = index;
        // Every drag_station call made during this press passes this same number.
        gesture_ = session_.new_gesture();
        pressed_empty_.reset();
    } else if (in_plot(point)) {
        // A press outside the widened plot area starts nothing.
        pressed_empty_ = point;
    }
}

void ExplorerPlot::mouseMoveEvent(QMouseEvent* event) {
    const QPointF point = event->position();
    // Sent on every move, during a drag as well, and with nothing whenever the pointer is outside
    // the plot area.
    emit hovered(in_plot(point) ? std::optional<double>(world_x(point)) : std::nullopt);
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        // The return skips the cursor update while dragging.
        session_.drag_station(*dragging_, world_x(point), gesture_);
        return;
    }
    // Once dropped, the pending add does not come back even if the pointer returns. With a slack
    // of 4, a press at (100,50) and a move to (103,54) is 5 pixels away, so the release adds
    // nothing.
    if (pressed_empty_ && QLineF(*pressed_empty_, point).length() > kClickSlack) {
        pressed_empty_.reset();
    }
    const auto under = station_under(point);
    // The resize cursor appears only over stations that is_end_station does not report as ends;
    // other stations and empty places show the cross.
    const bool movable = under && !explore::is_end_station(session_.layout(), *under);
    setCursor(movable ? Qt::SizeHorCursor : Qt::CrossCursor);
}

void ExplorerPlot::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (pressed_empty_) {
        // The station goes at the world x of the press point, not of the release point.
        session_.add_station(world_x(*pressed_empty_));
    }
    // Both are cleared so that the next press starts afresh.
    pressed_empty_.reset();
    dragging_.reset();
}

void ExplorerPlot::keyPressEvent(QKeyEvent* event) {
    const auto index = session_.selected_index();
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    // With a station selected, its position moves by step: a station at 40 with Page Down goes to
    // 30. With none selected, the key only selects the next or previous station in the step's
    // direction.
    const auto move_by = [&](int step) {
        if (index) {
            session_.move_station(*index, *session_.selected() + step);
        } else {
            session_.select_next(step > 0 ? 1 : -1);
        }
    };
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int sign = event->key() == Qt::Key_Left ? -1 : 1;
            if (shift) {
                move_by(sign);
            } else {
                session_.select_next(sign);
            }
            return;
        }
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            // Page Down moves by -10 and Page Up by +10.
            move_by(event->key() == Qt::Key_PageDown ? -10 : 10);
            return;
        case Qt::Key_Home:
        case Qt::Key_End: {
            const auto& stations = session_.layout().stations;
            // Selects by the position stored first or last in the layout's stations.
            session_.select(event->key() == Qt::Key_Home ? stations.front() : stations.back());
            return;
        }
        case Qt::Key_Insert:
            session_.add_station_beside_selected();
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            session_.remove_selected();
            return;
        case Qt::Key_Escape:
            session_.select(std::nullopt);
            return;
        default:
            break;
    }
    // Keys not handled here reach the base class, so the parent's handling still sees them.
    QWidget::keyPressEvent(event);
}

bool ExplorerPlot::focusNextPrevChild(bool next) {
    // Tab goes from station to station, and past the last one on to the
    // next control.
    if (hasFocus() && session_.select_next(next ? 1 : -1)) {
        // select_next returned true, so Tab stayed on the plot; when it returns false, the base
        // class moves focus on.
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void ExplorerPlot::focusInEvent(QFocusEvent* event) {
    // Coming in by the keyboard, a station is selected for the keys to work on.
    if (!session_.selected() &&
        (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        // Shift+Tab enters from the other end, stepping backward.
        session_.select_next(event->reason() == Qt::TabFocusReason ? 1 : -1);
    }
    QWidget::focusInEvent(event);
    // The window listens to switch its key hint.
    emit focus_changed(true);
}

void ExplorerPlot::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    emit focus_changed(false);
}

void ExplorerPlot::contextMenuEvent(QContextMenuEvent* event) {
    const QPointF point = event->pos();
    QMenu menu(this);
    if (const auto index = station_under(point)) {
        // The station under the pointer is selected before the menu opens, and its index is
        // captured at that moment for the remove action.
        const int position = session_.layout().stations[static_cast<std::size_t>(*index)];
        session_.select(position);
        menu.addAction(tr("Remove the station at %1").arg(position), this,
                       [this, i = *index] { session_.remove_station(i); });
    } else if (in_plot(point)) {
        const double x = world_x(point);
        // The label shows x rounded, but the action adds at the unrounded x.
        menu.addAction(tr("Add a station at %1").arg(std::lround(x)), this,
                       [this, x] { session_.add_station(x); });
    } else {
        // Outside the plot area no menu is shown.
        return;
    }
    // exec blocks until an action is chosen or the menu is dismissed, and the chosen action's
    // lambda runs then.
    menu.exec(event->globalPos());
}

void ExplorerPlot::leaveEvent(QEvent*) {
    // Leaving the widget clears the window's readout.
    emit hovered(std::nullopt);
}

}  // namespace tour
