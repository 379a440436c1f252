/*
 * Makes a picture a second click target for a choice button: an event filter owned by the picture
 * clicks the button on a left-button release, and the picture gets a pointing-hand cursor.
 */
#include "table/clickSelects.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace corvale::table {

namespace {

class ClickSelects : public QObject {
  public:
    ClickSelects(QWidget* picture, QAbstractButton* choice) : QObject(picture), choice_(choice) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A disabled button, or one already destroyed (QPointer then reads null), leaves the
        // release to the picture.
        if (event->type() == QEvent::MouseButtonRelease && choice_ && choice_->isEnabled() &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            choice_->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QAbstractButton> choice_;
};

}  // namespace

void clickSelects(QWidget* picture, QAbstractButton* choice) {
    picture->installEventFilter(new ClickSelects(picture, choice));
    picture->setCursor(Qt::PointingHandCursor);
}

}  // namespace corvale::table
