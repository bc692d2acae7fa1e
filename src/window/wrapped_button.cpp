#include "window/wrapped_button.hpp"

#include <QHBoxLayout>
#include <QStyle>

namespace tour {

namespace {
// Room around the text inside the button's frame, in pixels.
constexpr int kPadding = 6;
}  // namespace

WrappedButton::WrappedButton(const QString& text, QWidget* parent)
    : QPushButton(parent), label_(new QLabel(text, this)) {
    label_->setTextFormat(Qt::PlainText);  // a lesson is text, never markup
    label_->setWordWrap(true);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kPadding + 2, kPadding, kPadding + 2, kPadding);
    layout->addWidget(label_);
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappedButton::set_shown_text(const QString& text) {
    label_->setText(text);
    updateGeometry();
}

QSize WrappedButton::sizeHint() const {
    return layout()->sizeHint();
}

QSize WrappedButton::minimumSizeHint() const {
    // As narrow as its longest word.
    return layout()->minimumSize();
}

int WrappedButton::heightForWidth(int width) const {
    return layout()->totalHeightForWidth(width);
}

}  // namespace tour
