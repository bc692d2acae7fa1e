/*
 * A QLabel that paints its own plain text, cut with a trailing ellipsis to the width of its
 * contents. It sets the whole text as its tooltip only while the text is cut. The tooltip is
 * checked again whenever set_line brings new text and whenever the label is resized.
 */
#include "window/elided_label.hpp"

#include <QPainter>

namespace tour {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Ignored horizontally lets a layout shrink the label to any width, while Fixed vertically
    // keeps it one line high.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::set_line(const QString& text) {
    if (text != this->text()) {
        setText(text);
        show_tooltip();
    }
}

QSize ElidedLabel::sizeHint() const {
    // It asks for about forty average characters of width but accepts any, because the minimum
    // width is 0.
    return {fontMetrics().averageCharWidth() * 40, minimumSizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {0, fontMetrics().height() + margins.top() + margins.bottom()};
}

bool ElidedLabel::elided() const {
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect room = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    show_tooltip();
}

void ElidedLabel::show_tooltip() {
    setToolTip(elided() ? text() : QString());
}

}  // namespace tour
