/*
 * Stands in as a minimised window while the table is hidden. Restoring it emits restored once and
 * starts a single-shot timer. The timer closes the window, and closing emits closing; the widget
 * deletes itself on close.
 */
#include "table/frm_minimize.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "records/paths.h"

namespace corvale::table {

frm_minimize::frm_minimize(const QString& caption) {
    setObjectName(QStringLiteral("frm_minimize"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    resize(240, 40);
    if (auto* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - QPoint(120, 20));
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

void frm_minimize::changeEvent(QEvent* event) {
    // restoring_ is never cleared, so later state changes neither emit restored again nor restart
    // the timer.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && !restoring_) {
        restoring_ = true;
        emit restored();
        // The delay is 1000 ms times paths::timeScale(); a zero or negative scale gives 0 ms.
        timer_.start(std::max(0, static_cast<int>(1000 * paths::timeScale())));
    }
    QWidget::changeEvent(event);
}

void frm_minimize::closeEvent(QCloseEvent* event) {
    emit closing();
    event->accept();
}

}  // namespace corvale::table
