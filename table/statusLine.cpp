#include "table/statusLine.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <algorithm>

#include "engine/messages.h"
#include "records/atomicFile.h"
#include "records/paths.h"
#include "table/panel.h"
#include "table/tableAccessibility.h"
#include "table/tableGeometry.h"

namespace corvale::table {

StatusLine::StatusLine(QWidget& table) : table_(table) {
    frame_ = new QFrame(&table);
    frame_->setObjectName(QStringLiteral("ssp_gameInfoMsg"));
    frame_->resize(380, statusPanelHeight);  // three lines of the longer messages
    text_ = tableLabel(QStringLiteral("lbl_gameInfoMsg"), QString(), frame_);
    text_->setGeometry(40, 2, 336, 46);
    text_->setWordWrap(true);
    light_ = tableLabel(QStringLiteral("img_trafficLight"), QString(), frame_);
    light_->setTextFormat(Qt::RichText);  // the dot that stands in for a missing picture
    light_->setGeometry(8, 13, 24, 24);
    frame_->hide();
    lightTimer_.setObjectName(QStringLiteral("tmr_gameInfoGo"));
    lightTimer_.setInterval(1000);
    QObject::connect(&lightTimer_, &QTimer::timeout, &table, [this] { lightTick(); });
}

int StatusLine::topBelow(const QRect& holder, const QWidget* panel) {
    const int top = holder.top() + 10;
    return panel && panel->isVisible() ? std::max(top, panel->geometry().bottom() + 6) : top;
}

void StatusLine::show(int code, const QString& text, bool network, const QRect& holder,
                      const QWidget* rulesPanel) {
    const bool go = code == 21 || code == 25 || code == 26;
    frame_->setStyleSheet(
        code == 0
            ? QStringLiteral(
                  "QFrame#ssp_gameInfoMsg { background: #fff3b0; } QLabel { color: #2b1a00; }")
        : go ? QStringLiteral("QFrame#ssp_gameInfoMsg { background: #00a000; }")
             : QStringLiteral("QFrame#ssp_gameInfoMsg { background: #ff8080; }"));
    lightGo_ = go;
    lightSet(go ? QStringLiteral("go") : QStringLiteral("stop"));
    if (network && !lightTimer_.isActive()) lightTimer_.start();
    // Tall enough for the whole text: the restart notice runs to seven lines.
    text_->setText(text);
    const int textHeight = text_->heightForWidth(text_->width());
    const int panelHeight = std::max(statusPanelHeight, textHeight + 6);
    frame_->resize(frame_->width(), panelHeight);
    text_->resize(text_->width(), panelHeight - 4);
    light_->move(light_->x(), (panelHeight - light_->height()) / 2);
    int left = (table_.width() - frame_->width()) / 2;
    int top = table_.height() - holder.height() - (frame_->height() + 10);
    if ((code > 0 && code < 14) || code == 26) left -= frame_->width() / 6;
    if (code == 15 || code == 27 || code == 28) top = holder.top() + 10;
    // While the rules are agreed the line stands below the rules panel (no
    // hand is in the holder then), not over the panel's text or its buttons
    // (the last-played notice of a table opened again included).
    if (code == 20 || code == 21 || code == 23 || (rulesPanel && rulesPanel->isVisible()))
        top = topBelow(holder, rulesPanel);
    if (code == 15) left = (table_.width() - frame_->width()) / 4;
    frame_->move(left, top);
    text_->setAlignment(engine::statusLeftAligned(code) ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignCenter);
    frame_->raise();
    frame_->show();
    tableAnnounce(frame_, text);
}

void StatusLine::hide() {
    frame_->hide();
}

void StatusLine::lightSet(const QString& which) {
    lightState_ = which;
    QPixmap pix;
    pix.loadFromData(
        records::assetFileRead(paths::findFile(QStringLiteral("pics/%1.png").arg(which))));
    if (pix.isNull()) {
        // Without the pictures a coloured dot stands in.
        const QString colour = which == QStringLiteral("go")     ? QStringLiteral("#00c000")
                               : which == QStringLiteral("stop") ? QStringLiteral("#e00000")
                                                                 : QStringLiteral("#303030");
        light_->setText(
            QStringLiteral("<span style='font-size:20px;color:%1'>\u25cf</span>").arg(colour));
    } else {
        light_->setPixmap(pix);
    }
}

void StatusLine::lightTick() {
    // Blinks once the same message has stood for more than four seconds.
    const QString head = text_->text().left(9);
    if (head != lightText_) {
        lightText_ = head;
        lightTicks_ = 0;
        lightSet(lightGo_ ? QStringLiteral("go") : QStringLiteral("stop"));
        return;
    }
    if (!frame_->isVisible() || ++lightTicks_ <= 4) return;
    const QString lit = lightGo_ ? QStringLiteral("go") : QStringLiteral("stop");
    lightSet(lightState_ == lit ? QStringLiteral("dark") : lit);
}

}  // namespace corvale::table
