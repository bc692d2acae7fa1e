// A push button whose text wraps to the width it is given, over as many
// lines as it needs: a lesson's choice may be 200 characters long.
#pragma once

#include <QLabel>
#include <QPushButton>

namespace tour {

class WrappedButton : public QPushButton {
    Q_OBJECT
  public:
    explicit WrappedButton(const QString& text, QWidget* parent = nullptr);

    // The text shown, as plain text.
    QString shown_text() const { return label_->text(); }
    void set_shown_text(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  private:
    QLabel* label_;
};

}  // namespace tour
