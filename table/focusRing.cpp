#include "table/focusRing.h"

#include <QPainter>

namespace corvale::table {

namespace {
constexpr int margin = 4;  // the frame stands this far outside what it marks
}

FocusRing::FocusRing(QWidget* table) : QWidget(table) {
    setObjectName(QStringLiteral("fxs_focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Keyboard focus"));
    hide();
}

void FocusRing::frame(const QRect& area) {
    if (area.isEmpty()) {
        hide();
        return;
    }
    setGeometry(area.adjusted(-margin, -margin, margin, margin));
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // A dark outline under a bright one: visible on light cards and the dark felt.
    p.setPen(QPen(QColor(20, 20, 20, 220), 3));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(QColor(255, 214, 0), 2, Qt::SolidLine));
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    p.setPen(QPen(QColor(0, 200, 255), 1, Qt::DashLine));
    p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 4, 4);
}

}  // namespace corvale::table
