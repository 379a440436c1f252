/*
 * Builds the strip once and lays it out again for each holder layout. layout() clips the strip to
 * the holder, places the button and splits the remaining width between the game-type text and the
 * stock count. The setters only change texts or the spade's visibility.
 */
#include "table/coverStrip.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "table/panel.h"
#include "table/tableGeometry.h"

namespace corvale::table {

CoverStrip::CoverStrip(QWidget& table, const QString& caption, std::function<void()> pressed) {
    cover_ = new QFrame(&table);
    cover_->setObjectName(QStringLiteral("ssp_cardCover"));
    text_ = tableLabel(QStringLiteral("lbl_cardCover"), QStringLiteral("          Cards In Hand"),
                       cover_);
    stock_ = tableLabel(QStringLiteral("lbl_stockCaption"), QString(), cover_);
    stock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    action_ = tableButton(QStringLiteral("ssc_buttons(5)"), caption, cover_);
    action_->setProperty("action", true);
    action_->setFixedSize(coverButtonSize);
    QObject::connect(action_, &QPushButton::clicked, &table, std::move(pressed));
    spade_ = tableLabel(QStringLiteral("img_spade(1)"), QStringLiteral("\u2660"), cover_);
    spade_->setGeometry(2, 4, 14, 18);
    spade_->hide();
}

void CoverStrip::layout(const HolderLayout& holder, bool covered) {
    // holder.cover is relative to the holder, so it is moved into table coordinates first.
    const QRect cover = holder.cover.translated(holder.holder.topLeft());
    // Only the part inside the holder shows: a 30-pixel strip whose top lies 10 pixels above the
    // holder's bottom row keeps 11 rows, and one wholly below the holder keeps 0.
    const int visible =
        std::max(0, std::min(cover.height(), holder.holder.bottom() + 1 - cover.top()));
    cover_->setGeometry(cover.x(), cover.y(), cover.width(), visible);
    action_->move(holder.coverButton);
    action_->setVisible(covered);
    stock_->setVisible(covered);
    const int right = holder.coverButton.x() + coverButtonSize.width() + 6;
    const int left = std::max(0, holder.coverButton.x() - 6);
    stock_->ensurePolished();
    // The room the stock caption needs at its longest, leading spaces included, measured with the
    // label's polished font, plus 6 pixels.
    const int captionWidth =
        stock_->fontMetrics().horizontalAdvance(QStringLiteral("       Cards in Stock 31")) + 6;
    // There is enough room right of the button, so the count fills that room and the game type
    // takes everything left of the button.
    if (cover.width() - right - 4 >= captionWidth) {
        stock_->setGeometry(right, 0, cover.width() - right - 4, coverHeight);
        text_->setGeometry(4, 0, left, coverHeight);
    } else {
        // The button stands at the strip's right end (Min Width): the stock
        // count goes just left of it, the game type gets the rest.
        stock_->setGeometry(std::max(4, left - captionWidth), 0, std::min(left, captionWidth),
                            coverHeight);
        // (the caption's leading spaces may lie over the end of that room).
        const int shown =
            stock_->fontMetrics().horizontalAdvance(QStringLiteral("Cards in Stock 31"));
        text_->setGeometry(4, 0, std::max(0, left - shown - 8), coverHeight);
    }
    cover_->raise();
}

void CoverStrip::captionSet(const QString& text) {
    action_->setText(text);
}

void CoverStrip::gameTypeSet(const QString& longText) {
    text_->setText(QStringLiteral("          ") + longText);
}

void CoverStrip::stockCaptionSet(const QString& text) {
    stock_->setText(text);
}

void CoverStrip::spadeShow(bool shown) {
    spade_->setVisible(shown);
}

}  // namespace corvale::table
