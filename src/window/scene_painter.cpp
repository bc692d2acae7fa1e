/*
 * Draws an explore::Scene into a rectangle with a QPainter. PlotFrame maps world coordinates to
 * device pixels inside the bounds, inset by kPlotMargins. paint_scene builds one frame and paints,
 * in order: a white background, then the grid, zero line, frame and tick labels, then, clipped to
 * the plot area, the bands, the true curve, the estimates, the stations and optionally the notes,
 * and last, unclipped, the legend. Each layer paints over the earlier ones, so stations sit above
 * curves and curves above bands. The painter's state is saved and restored around all of it.
 */
#include "window/scene_painter.hpp"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>

#include "explore/screen_text.hpp"

namespace tour {

namespace {

QColor colour_of(Rgb rgb, int alpha = 255) {
    return QColor(rgb.r, rgb.g, rgb.b, alpha);
}

QString tick_text(double value, int decimals, const QLocale& locale) {
    return QString::fromStdString(
        explore::decimal_text(value, decimals, locale.decimalPoint().toStdString()));
}

// Grid lines are drawn first, then the zero line and the dark frame over them, and last the tick
// marks and their labels in the margins.
void paint_axes(QPainter& painter, const explore::Scene& scene, const PlotFrame& frame,
                const QLocale& locale) {
    const QRectF area = frame.area();
    const QFontMetricsF metrics(painter.font());
    painter.setPen(QPen(QColor(225, 225, 225), 1.0));
    for (const double x : scene.x_ticks) {
        // The unused coordinate is passed as 0; only the x (here) or the y (below) of the result
        // is read.
        const double px = frame.to_device(x, 0.0).x();
        painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    }
    for (const double y : scene.y_ticks) {
        const double py = frame.to_device(0.0, y).y();
        painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
    }
    // The zero line, as in the tour.
    if (scene.bottom < 0.0 && scene.top > 0.0) {
        painter.setPen(QPen(Qt::black, 1.0));
        const double py = frame.to_device(0.0, 0.0).y();
        painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
    }
    painter.setPen(QPen(QColor(60, 60, 60), 1.0));
    painter.drawRect(area);
    for (const double x : scene.x_ticks) {
        const double px = frame.to_device(x, 0.0).x();
        painter.drawLine(QPointF(px, area.bottom()), QPointF(px, area.bottom() + 4.0));
        const QString text = tick_text(x, scene.x_decimals, locale);
        const double w = metrics.horizontalAdvance(text);
        // Labels are centred under their tick: a label 20 px wide at px 100 starts at 90. The
        // baseline sits 6 px plus the ascent below the frame, so the text's top is about 6 px
        // below it.
        painter.drawText(QPointF(px - w / 2.0, area.bottom() + 6.0 + metrics.ascent()), text);
    }
    for (const double y : scene.y_ticks) {
        const double py = frame.to_device(0.0, y).y();
        painter.drawLine(QPointF(area.left() - 4.0, py), QPointF(area.left(), py));
        const QString text = tick_text(y, scene.y_decimals, locale);
        const double w = metrics.horizontalAdvance(text);
        // Labels are right-aligned 7 px left of the frame. A baseline at half the ascent below py,
        // less 1, centres the digits on the tick.
        painter.drawText(QPointF(area.left() - 7.0 - w, py + metrics.ascent() / 2.0 - 1.0), text);
    }
}

// Points are joined in the order given. An empty vector gives an empty path, and a single point
// gives a bare moveTo.
QPainterPath path_of(const std::vector<explore::ScenePoint>& points, const PlotFrame& frame) {
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p = frame.to_device(points[i].x, points[i].y);
        if (i == 0) {
            path.moveTo(p);
        } else {
            path.lineTo(p);
        }
    }
    return path;
}

// The outline runs along the upper edge in order, then back along the lower edge reversed, and is
// then closed. Upper (0,1),(1,2) and lower (0,0),(1,1) give (0,1)→(1,2)→(1,1)→(0,0)→back. It is
// only filled, translucent at kBandAlpha, with no outline.
void paint_band(QPainter& painter, const explore::Band& band, const PlotFrame& frame) {
    QPainterPath path = path_of(band.upper, frame);
    for (auto p = band.lower.rbegin(); p != band.lower.rend(); ++p) {
        path.lineTo(frame.to_device(p->x, p->y));
    }
    path.closeSubpath();
    painter.fillPath(path, colour_of(band.colour, explore::kBandAlpha));
}

void paint_curve(QPainter& painter, const explore::Curve& curve, const PlotFrame& frame) {
    painter.setPen(
        QPen(colour_of(curve.colour), curve.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without a brush the open path is only stroked, never filled.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path_of(curve.points, frame));
}

void paint_stations(QPainter& painter, const explore::Scene& scene, const PlotFrame& frame) {
    const QRectF area = frame.area();
    for (const explore::StationMark& station : scene.stations) {
        const QPointF top = frame.to_device(station.x, station.value);
        // A selected station first gets a wide translucent halo, and the black stem is then drawn
        // over it.
        if (station.selected) {
            painter.setPen(QPen(colour_of(explore::kSelectedColour, explore::kSelectedHaloAlpha),
                                explore::kSelectedHaloWidth, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(top.x(), area.bottom()), top);
        }
        painter.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(top.x(), area.bottom()), top);
        // No pen, so the 3.5 px dot at the top of the stem has no outline. The brush stays set
        // after the loop.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour_of(explore::kChosenColour));
        painter.drawEllipse(top, 3.5, 3.5);
    }
}

void paint_legend(QPainter& painter, const explore::Scene& scene, const PlotFrame& frame) {
    const QFontMetricsF metrics(painter.font());
    double width = 0.0;
    for (const explore::LegendEntry& entry : scene.legend) {
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(entry.text)));
    }
    const double line = metrics.height() + 2.0;
    const QRectF box(frame.area().right() - width - 44.0, frame.area().top() + 6.0, width + 38.0,
                     line * static_cast<double>(scene.legend.size()) + 8.0);
    painter.setPen(QPen(QColor(160, 160, 160), 1.0));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRect(box);
    // y is the vertical centre of each row; the first sits 4 px plus half a line below the box's
    // top.
    double y = box.top() + 4.0 + line / 2.0;
    for (const explore::LegendEntry& entry : scene.legend) {
        const QPointF mark(box.left() + 16.0, y);
        switch (entry.mark) {
            case explore::LegendEntry::Mark::line:
                painter.setPen(QPen(colour_of(entry.colour), 2.5));
                painter.drawLine(mark - QPointF(10.0, 0.0), mark + QPointF(10.0, 0.0));
                break;
            case explore::LegendEntry::Mark::dot:
                painter.setPen(QPen(Qt::black, 2.0));
                // A dot entry repeats a station's look: a short black stem up to the centre, then
                // the coloured dot.
                painter.drawLine(mark + QPointF(0.0, line / 2.0 - 1.0), mark);
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour_of(entry.colour));
                painter.drawEllipse(mark, 3.5, 3.5);
                break;
            case explore::LegendEntry::Mark::band:
                painter.fillRect(QRectF(mark.x() - 10.0, mark.y() - 5.0, 20.0, 10.0),
                                 colour_of(entry.colour, explore::kBandAlpha));
                break;
        }
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.left() + 32.0, y + metrics.ascent() / 2.0 - 1.0),
                         QString::fromStdString(entry.text));
        y += line;
    }
}

// Notes are stacked in dark red from the area's top left. Each is wrapped in a room 60% of the
// area's width and three line heights tall. The next note starts 4 px below the height that
// drawText reports it used.
void paint_notes(QPainter& painter, const explore::Scene& scene, const PlotFrame& frame) {
    const QFontMetricsF metrics(painter.font());
    double y = frame.area().top() + 8.0 + metrics.ascent();
    painter.setPen(QColor(160, 0, 0));
    for (const std::string& note : scene.notes) {
        const QRectF room(frame.area().left() + 8.0, y - metrics.ascent(),
                          frame.area().width() * 0.6, metrics.height() * 3.0);
        QRectF used;
        painter.drawText(room, Qt::TextWordWrap, QString::fromStdString(note), &used);
        y += used.height() + 4.0;
    }
}

}  // namespace

// The world ranges are copied from the scene; the device area is the bounds inset by kPlotMargins
// on each side.
PlotFrame::PlotFrame(const explore::Scene& scene, QRectF bounds)
    : left_(scene.left),
      right_(scene.right),
      bottom_(scene.bottom),
      top_(scene.top),
      area_(bounds.adjusted(explore::kPlotMargins.left, explore::kPlotMargins.top,
                            -explore::kPlotMargins.right, -explore::kPlotMargins.bottom)) {}

// A linear map, with y flipped because device y grows downwards. For left 0, right 1000 and an
// area at x 50, 500 wide, x 250 maps to 175. For top 10, bottom −10 and an area at y 20, 200 tall,
// y 0 maps to 120.
QPointF PlotFrame::to_device(double x, double y) const {
    return {area_.left() + (x - left_) / (right_ - left_) * area_.width(),
            area_.top() + (top_ - y) / (top_ - bottom_) * area_.height()};
}

// The inverse of to_device's x part, for turning a pointer position back into a world x.
double PlotFrame::to_world_x(double device_x) const {
    return left_ + (device_x - area_.left()) / area_.width() * (right_ - left_);
}

double PlotFrame::world_per_pixel() const {
    // The divisor is at least 1 px, so an area collapsed to zero width gives a finite result.
    return (right_ - left_) / std::max(1.0, area_.width());
}

void paint_scene(QPainter& painter, const explore::Scene& scene, QRectF bounds,
                 const QLocale& locale, Notes notes) {
    const PlotFrame frame(scene, bounds);
    painter.save();
    painter.fillRect(bounds, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint_axes(painter, scene, frame, locale);
    // The clip keeps curves that run out of range out of the margins. The axes come before it so
    // their labels in the margins survive, and the legend comes after clipping is turned off.
    painter.setClipRect(frame.area());
    for (const explore::Band& band : scene.bands) {
        paint_band(painter, band, frame);
    }
    paint_curve(painter, scene.truth, frame);
    for (const explore::Curve& curve : scene.estimates) {
        paint_curve(painter, curve, frame);
    }
    paint_stations(painter, scene, frame);
    if (notes == Notes::painted) {
        paint_notes(painter, scene, frame);
    }
    painter.setClipping(false);
    paint_legend(painter, scene, frame);
    // restore undoes the pen, brush, render hint and clip set above.
    painter.restore();
}

}  // namespace tour
