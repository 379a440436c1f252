// The keyboard's focus ring: a bright frame drawn over the table around the
// card, pile or button the keys act on. It never takes a mouse click.
#pragma once

#include <QWidget>

namespace corvale::table {

class FocusRing : public QWidget {
    Q_OBJECT
  public:
    explicit FocusRing(QWidget* table);
    // Frames `area` (table coordinates); an empty area hides the ring.
    void frame(const QRect& area);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace corvale::table
