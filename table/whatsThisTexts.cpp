/*
 * Keeps a fixed table of explanation texts keyed by control object name and hands them out in two
 * ways. applyWhatsThis walks the table and gives each text to the child widget of the table window
 * with exactly that name. whatsThisForItem answers for pictures on the table by name prefix, so
 * every numbered picture of one kind shares one text. The first matching prefix wins, so the order
 * of its tests matters.
 */
#include "table/whatsThisTexts.h"

#include <QHash>
#include <QWidget>

namespace corvale::table {

namespace {
// Built on the first call as a function-local static and shared by every later call. Keys are
// exact object names, including index suffixes such as "(0)" just as the widgets carry them.
const QHash<QString, QString>& texts() {
    static const QHash<QString, QString> t = {
        {QStringLiteral("ssc_buttons(0)"),
         QStringLiteral("The action button. Start or New Hand deals, Pass passes the upcard, Knock "
                        "knocks with "
                        "your next discard. Keys: N deals, P passes, K knocks.")},
        {QStringLiteral("ssc_buttons(5)"),
         QStringLiteral("The action button again, close to your cards.")},
        {QStringLiteral("ssc_options"), QStringLiteral("The action button again.")},
        {QStringLiteral("ssc_buttons(1)"),
         QStringLiteral("Game type, card decks and size, score and bonus values and gin rooms. "
                        "Only between hands.")},
        {QStringLiteral("ssc_buttons(2)"),
         QStringLiteral("Ends the game; your settings and scores are saved.")},
        {QStringLiteral("ssc_buttons(3)"),
         QStringLiteral("How fast the cards fly and how long the opponent thinks.")},
        {QStringLiteral("ssc_buttons(4)"),
         QStringLiteral("Width, height, cover and colours of your card holder.")},
        {QStringLiteral("ssc_buttons(7)"),
         QStringLiteral("The score book: hands, games and matches against this opponent.")},
        {QStringLiteral("ssc_buttons(8)"), QStringLiteral("Music, voices and card sounds.")},
        {QStringLiteral("ssc_buttons(9)"), QStringLiteral("The rules in force for this match.")},
        {QStringLiteral("ssc_buttons(10)"), QStringLiteral("Opens the help. Key: F1.")},
        {QStringLiteral("ssc_buttons(11)"),
         QStringLiteral("How you are doing against each opponent and over time.")},
        {QStringLiteral("SSCommand2"), QStringLiteral("The score pad of the current game.")},
        {QStringLiteral("ssc_controlsSize"), QStringLiteral("Folds or unfolds this menu.")},
        {QStringLiteral("ssc_cardCoverSize"),
         QStringLiteral("Puts the table away in the task bar.")},
        {QStringLiteral("ssc_scoreSize"),
         QStringLiteral("Folds the score panel down to the two totals, or unfolds it.")},
        {QStringLiteral("ssp_gameInfo(2)"),
         QStringLiteral(
             "Previous total, the last hand's points, its bonus, the game total and the hands won "
             "(boxes). Drag it anywhere.")},
        {QStringLiteral("ssp_gameInfo(1)"), QStringLiteral("The menu. Drag it anywhere.")},
        {QStringLiteral("ssp_typeGin"),
         QStringLiteral("The game type in force; Oklahoma shows the knock value.")},
        {QStringLiteral("ssp_cardCover"),
         QStringLiteral("The cover of your holder, with the cards left in the stock.")},
    };
    // Returning a reference is fine because the static lives until the program ends.
    return t;
}
}  // namespace

// table must not be null. A key with no matching widget is skipped silently. Widgets created after
// this call get no text, so call it once the table's controls exist.
void applyWhatsThis(QWidget* table) {
    const auto& t = texts();
    for (auto it = t.begin(); it != t.end(); ++it) {
        // findChild searches all descendants recursively and takes the first widget whose object
        // name equals the key.
        if (auto* w = table->findChild<QWidget*>(it.key())) w->setWhatsThis(it.value());
    }
}

// Prefix tests run top to bottom and the first hit wins. For example, "fxi_playerHandCardsInMeld3"
// also begins with "fxi_playerHandCard", which is why the meld test comes before the holder test.
QString whatsThisForItem(const QString& name) {
    if (name.startsWith(QStringLiteral("fxi_stockPile")))
        return QStringLiteral(
            "The stock. Click it to draw its top card; before a hand it deals. Key: S.");
    if (name.startsWith(QStringLiteral("fxi_discardStack")))
        return QStringLiteral("The discard pile. Click it to take its top card. Key: D.");
    // The meld row's names begin like the holder's: asked first.
    if (name.startsWith(QStringLiteral("fxi_playerHandCardsInMeld")))
        return QStringLiteral("Your melds and deadwood as they will be scored.");
    if (name.startsWith(QStringLiteral("fxi_playerHandCard")))
        return QStringLiteral(
            "Your card holder, one suit to a row. Point at a card to raise it, click to discard "
            "it, right-click to knock with it. Keys: 1 to 9 and 0 pick your cards from the left; "
            "the arrows move the focus ring, Space or Enter clicks, Shift+Enter right-clicks.");
    if (name.startsWith(QStringLiteral("fxi_computerCards")))
        return QStringLiteral("Your opponent's cards.");
    // The holder is matched either by any name beginning with "shp_cardHolder" or by exactly
    // "ssp_cardHolder".
    if (name.startsWith(QStringLiteral("shp_cardHolder")) ||
        name == QStringLiteral("ssp_cardHolder"))
        return QStringLiteral("Your card holder.");
    // A null QString, which isEmpty() reports as empty: the "" the header promises.
    return QString();
}

}  // namespace corvale::table
