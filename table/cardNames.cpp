/*
 * Turns card numbers 1 to 52 into spoken names by splitting each into a rank and a suit, and
 * builds the two piles' descriptions with an optional stock count.
 */
#include "table/cardNames.h"

namespace corvale::table {

namespace {
const char* const ranks[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                             "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
const char* const suits[] = {"clubs", "diamonds", "spades", "hearts"};

QString stockCount(int stockCards) {
    return stockCards == 1 ? QStringLiteral("1 card in stock")
                           : QStringLiteral("%1 cards in stock").arg(stockCards);
}
}  // namespace

QString cardName(int card) {
    if (card < 1 || card > 52) return QStringLiteral("face down");
    // Rank is (card - 1) % 13 and suit (card - 1) / 13: card 20 gives 6 and 1, so "Seven of
    // diamonds"; card 52 gives "King of hearts".
    return QStringLiteral("%1 of %2")
        .arg(QLatin1String(ranks[(card - 1) % 13]), QLatin1String(suits[(card - 1) / 13]));
}

QString cardNameInSentence(int card) {
    return cardName(card).toLower();
}

QString discardPileName(int top, int stockCards) {
    const QString pile =
        top >= 1 && top <= 52
            ? QStringLiteral("Discard pile, %1 on top").arg(cardNameInSentence(top))
            : QStringLiteral("Discard pile, empty");
    // A negative count leaves out the stock part.
    return stockCards < 0 ? pile : pile + QStringLiteral("; ") + stockCount(stockCards);
}

QString stockPileName(int stockCards) {
    if (stockCards < 0) return QStringLiteral("Stock pile, face down");
    return QStringLiteral("Stock pile, face down; ") + stockCount(stockCards);
}

}  // namespace corvale::table
