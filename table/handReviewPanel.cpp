/*
 * Puts the engine's review of a finished hand into words, as word-wrapped labels stacked one under
 * another: a heading with the hand number, the point arithmetic, each side's hand, the bonuses and
 * the game score. reviewShow() keeps a copy of the review for reopen(). It sets each label's shown
 * text and a separate accessible name for screen readers, and then place() sizes the labels to
 * their wrapped heights. The static cardText() and handText() build the same strings without a
 * panel.
 */
#include "table/handReviewPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

#include "engine/cards.h"
#include "table/cardNames.h"
#include "table/tableAccessibility.h"

namespace corvale::table {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QLabel* wrapped(const QString& name, QWidget* parent) {
    QLabel* l = tableLabel(name, QString(), parent);
    l->setWordWrap(true);
    return l;
}

// Items joined so that a line breaks between them, never inside one.
QString itemsText(const std::vector<std::string>& items) {
    QStringList out;
    // Spaces inside an item become no-break spaces, so a line can only wrap at the separators
    // between items. The accessible names turn them back into plain spaces.
    for (const std::string& item : items) out << qs(item).replace(u' ', QChar(0x00a0));
    return out.join(QStringLiteral(";  "));
}

QString cardsText(const std::vector<int>& cards, bool spoken) {
    QStringList names;
    // Shown cards are short texts joined by spaces ("10♠ J♠ Q♠"); spoken cards are full names
    // joined by commas.
    for (int c : cards) names << (spoken ? cardNameInSentence(c) : HandReviewPanel::cardText(c));
    return names.join(spoken ? QStringLiteral(", ") : QStringLiteral(" "));
}

}  // namespace

HandReviewPanel::HandReviewPanel(QWidget* table)
    : Panel(QStringLiteral("ssp_handReview"), table, false) {
    setAccessibleName(QStringLiteral("Hand review"));
    heading_ = wrapped(QStringLiteral("lbl_reviewHeading"), this);
    heading_->setProperty("heading", true);
    close_ = tableButton(QStringLiteral("cmd_reviewClose"), QStringLiteral("Close"), this);
    close_->setAccessibleName(QStringLiteral("Close the hand review"));
    line_ = wrapped(QStringLiteral("lbl_reviewLine"), this);
    line_->setStyleSheet(QStringLiteral("QLabel { color: #ffffff; font-weight: bold; }"));
    for (int i = 0; i < 2; ++i)
        hands_[i] = wrapped(QStringLiteral("lbl_reviewHand(%1)").arg(i), this);
    bonuses_ = wrapped(QStringLiteral("lbl_reviewBonuses"), this);
    game_ = wrapped(QStringLiteral("lbl_reviewGame"), this);
    game_->setProperty("heading", true);
    connect(close_, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

QString HandReviewPanel::cardText(int card) {
    // Any value the engine does not accept as a card shows as "?".
    if (!engine::isCard(card)) return QStringLiteral("?");
    static const char* const ranks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                        "8", "9", "10", "J", "Q", "K"};
    // Clubs, diamonds, spades, hearts: the game's order of suits.
    static const QChar suits[] = {QChar(0x2663), QChar(0x2666), QChar(0x2660), QChar(0x2665)};
    // Rank 1–13 and suit 1–4 index from zero: rank 12, suit 4 gives ranks[11] + suits[3] = "Q♥".
    return QLatin1String(ranks[engine::cardRank(card) - 1]) + suits[engine::cardSuit(card) - 1];
}

QString HandReviewPanel::handText(const engine::ReviewHand& hand, bool spoken) {
    QString text = qs(hand.name);
    if (hand.knocked) text += QStringLiteral(" (knocked)");
    // A hand that was not laid down gets only its name and the knock mark, with no melds and no
    // deadwood.
    if (!hand.laidDown) return text + QStringLiteral(": hand not laid down");
    text += QStringLiteral(": ");
    QStringList parts;
    if (hand.melds.empty()) {
        parts << QStringLiteral("no melds");
    } else {
        QStringList melds;
        for (const auto& meld : hand.melds) melds << cardsText(meld, spoken);
        parts << QStringLiteral("melds ") +
                     melds.join(spoken ? QStringLiteral("; ") : QStringLiteral("  |  "));
    }
    if (!hand.laidOff.empty())
        parts << QStringLiteral("laid off ") + cardsText(hand.laidOff, spoken);
    // The deadwood part is always present and always ends with the engine's value, as in "deadwood
    // none = <value>".
    parts << QStringLiteral("deadwood ") +
                 (hand.deadwood.empty() ? QStringLiteral("none")
                                        : cardsText(hand.deadwood, spoken)) +
                 QStringLiteral(" = %1").arg(hand.deadwoodValue);
    return text + parts.join(spoken ? QStringLiteral("; ") : QStringLiteral(";  "));
}

void HandReviewPanel::reviewShow(const engine::HandReview& review, const QRect& area) {
    last_ = review;
    // The "Hand N: " prefix appears only for a hand number above zero.
    const QString hand =
        review.handNumber > 0 ? QStringLiteral("Hand %1: ").arg(review.handNumber) : QString();
    heading_->setText(hand + qs(review.heading));
    line_->setText(qs(review.arithmetic));
    const engine::ReviewHand* sides[2] = {&review.you, &review.opponent};
    for (int i = 0; i < 2; ++i) {
        hands_[i]->setText(handText(*sides[i], false));
        hands_[i]->setAccessibleName(handText(*sides[i], true));
    }
    bonuses_->setText(review.bonuses.empty() ? QStringLiteral("No bonus")
                                             : itemsText(review.bonuses));
    bonuses_->setAccessibleName(bonuses_->text().replace(QChar(0x00a0), u' '));
    game_->setText(itemsText(review.gameScore));
    game_->setAccessibleName(game_->text().replace(QChar(0x00a0), u' '));
    heading_->setAccessibleName(heading_->text());
    line_->setAccessibleName(line_->text());
    place(area);
    show();
    raise();
    // The points line is announced to assistive technology as soon as the panel shows.
    tableAnnounce(line_, line_->text());
}

bool HandReviewPanel::reopen(const QRect& area) {
    if (!last_) return false;
    // Copied first because reviewShow() assigns last_, and passing *last_ directly would hand it a
    // reference to the very object being overwritten.
    const engine::HandReview review = *last_;
    reviewShow(review, area);
    return true;
}

void HandReviewPanel::place(const QRect& area) {
    // Laid out by hand: each text as tall as it needs at its width.
    constexpr int left = 10, right = 8, top = 5, bottom = 6, gap = 2;
    // At least 240 pixels wide, even when the area is narrower.
    const int w = std::max(240, area.width());
    const int inner = w - left - right;
    // Polished first, so that style-sheet fonts count in heightForWidth() and sizeHint().
    for (QWidget* c : findChildren<QWidget*>()) c->ensurePolished();
    const QSize button = close_->sizeHint();
    int y = top;
    // The heading shares its row with Close, with a 6-pixel gap between them.
    const int headingWidth = inner - button.width() - 6;
    const int headingHeight = heading_->heightForWidth(headingWidth);
    heading_->setGeometry(left, y, headingWidth, headingHeight);
    close_->setGeometry(left + inner - button.width(), y, button.width(), button.height());
    // The first row is as tall as the taller of the heading and the button.
    y += std::max(headingHeight, button.height()) + gap;
    for (QLabel* l : {line_, hands_[0], hands_[1], bonuses_, game_}) {
        const int h = l->heightForWidth(inner);
        l->setGeometry(left, y, inner, h);
        y += h + gap;
    }
    // The last gap is replaced by the bottom margin. The panel's bottom then rests on the area's
    // bottom edge, so a review taller than the area reaches above its top.
    const int h = y - gap + bottom;
    // On the foot of the room; a review taller than the room grows upwards
    // rather than leave its texts cut off.
    setGeometry(area.x(), area.bottom() + 1 - h, w, h);
}

}  // namespace corvale::table
