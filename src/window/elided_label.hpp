// A one-line label whose text never widens what holds it: a text longer
// than its place ends in "…", and the whole text is its tooltip.
#pragma once

#include <QLabel>

namespace tour {

class ElidedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    // The text, and the tooltip that holds it where it is cut.
    void set_line(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Whether the text is cut where it is shown now.
    bool elided() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void show_tooltip();
};

}  // namespace tour
