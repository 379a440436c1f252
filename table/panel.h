// A table panel: a framed widget over the table that the player can drag by
// any point that is not a control.
#pragma once

#include <QFrame>
#include <QPoint>
#include <functional>

class QPushButton;
class QLabel;

namespace corvale::table {

class Panel : public QFrame {
    Q_OBJECT
  public:
    explicit Panel(const QString& name, QWidget* parent, bool draggable = true);
    std::function<void()> onMoved;
    std::function<void()> onPress;
    bool draggable = true;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPoint grab_;
    bool dragging_ = false;
};

// Buttons and labels of the table's own look.
QPushButton* tableButton(const QString& name, const QString& caption, QWidget* parent);
// A label of plain text (set Qt::RichText on it for markup of our own).
QLabel* tableLabel(const QString& name, const QString& text, QWidget* parent);
// A tool tip that shows `text` as typed, markup and all.
QString plainToolTip(const QString& text);

// The style sheet of the table and its windows.
QString tableStyleSheet();

}  // namespace corvale::table
