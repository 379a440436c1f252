// The layout confirmation window "Confirm Layout": confirm the knock, choose
// own melds, or withdraw the knock. Its texts and buttons follow the engine.
#pragma once

#include <QPoint>
#include <QWidget>

#include "engine/effects.h"

class QLabel;
class QPushButton;

namespace corvale::table {

class frm_message : public QWidget {
    Q_OBJECT
  public:
    explicit frm_message(QWidget* table);
    // Opens the window; the short form (the computer knocked) offers no
    // "Exit without knocking". Unless the player moved it before, its
    // bottom-left corner goes to `bottomLeft` (screen coordinates): over the
    // table, clear of the opponent's layout row.
    void open(bool shortForm, QPoint bottomLeft);
    void setText(engine::LayoutElement element, const QString& text, bool red);
    void setButtonVisible(int index, bool visible);
    QPoint dialogPosition() const { return remembered_; }
    void setDialogPosition(QPoint p) { remembered_ = p; }

  signals:
    void buttonPressed(int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void keepOnScreen();
    QPushButton* buttons_[4]{};
    QLabel* btnMessages_[3]{};
    QLabel* lines_[2]{};
    QLabel* warn_ = nullptr;
    QLabel* title_ = nullptr;
    QPoint remembered_;  // dialogLeft, dialogTop (0 until first moved)
    QPoint grab_;
    bool dragging_ = false;
    int fullHeight_ = 0;
};

}  // namespace corvale::table
