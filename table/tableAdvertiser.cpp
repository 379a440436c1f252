/*
 * Builds two hidden panels on the table: one with the advertiser's heading, read-only text and
 * Close button, and a small notice naming the opponent. set loads the text. It enables the
 * advertiser when either the name or the text is non-empty. tick, called once a second, counts
 * toward the threshold and shows or hides the notice. open hides the notice and shows the text
 * centred near the top. After open, opened_ stays set, so tick shows no more notices.
 */
#include "table/tableAdvertiser.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "table/panel.h"

namespace corvale::table {

TableAdvertiser::TableAdvertiser(QWidget& table, const QString& opponent,
                                 std::function<void()> closed)
    : table_(table) {
    adds_ = new Panel(QStringLiteral("ssp_adds"), &table);
    adds_->resize(420, 300);
    name_ = tableLabel(QStringLiteral("lbl_adds(0)"), QString(), adds_);
    name_->setProperty("heading", true);
    name_->setGeometry(10, 6, 400, 20);
    text_ = new QTextEdit(adds_);
    text_->setObjectName(QStringLiteral("txt_Adds"));
    text_->setReadOnly(true);
    text_->setGeometry(10, 30, 400, 226);
    auto* close = tableButton(QStringLiteral("cmd_addsClose"), QStringLiteral("Close"), adds_);
    close->setGeometry(160, 264, 100, 26);
    // The table is the context object, so the handler lives as long as the table. The callback is
    // moved into the lambda and only called when it is set.
    QObject::connect(close, &QPushButton::clicked, &table, [this, closed = std::move(closed)] {
        adds_->hide();
        if (closed) closed();
    });
    adds_->hide();
    notice_ = new Panel(QStringLiteral("ssp_addNotify"), &table, false);
    noticeText_ = tableLabel(QStringLiteral("Label10"), QString(), notice_);
    noticeText_->setGeometry(8, 4, 200, 20);
    opponentSet(opponent);
    notice_->resize(216, 28);
    notice_->hide();
}

void TableAdvertiser::set(const QString& name, const QString& text) {
    name_->setText(name);
    text_->setPlainText(text);
    enabled_ = !name.isEmpty() || !text.isEmpty();
    // The count restarts, so a new advertiser waits the full threshold before its notice.
    seconds_ = 0;
}

void TableAdvertiser::opponentSet(const QString& opponent) {
    noticeText_->setText(QStringLiteral("Double Click ") + opponent);
}

void TableAdvertiser::tick(int threshold) {
    if (!enabled_ || opened_) return;
    ++seconds_;
    // With threshold 30, the notice appears on tick 30 and is hidden on tick 38, when the count
    // restarts. It is visible 8 seconds in every 38.
    if (seconds_ >= threshold + 8) {
        seconds_ = 0;
        notice_->hide();
    } else if (seconds_ >= threshold && !notice_->isVisible()) {
        notice_->move((table_.width() - notice_->width()) / 2, 200);
        notice_->raise();
        notice_->show();
    }
}

bool TableAdvertiser::open() {
    if (!enabled_) return false;
    opened_ = true;
    notice_->hide();
    adds_->move((table_.width() - adds_->width()) / 2, 5);
    adds_->raise();
    adds_->show();
    return true;
}

}  // namespace corvale::table
