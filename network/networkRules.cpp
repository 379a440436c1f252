/*
 * Translates rules between engine options and the twelve "C_GameFlags" fields, and builds the
 * score-check message. gameFlagFieldsFrom packs the options into the fields in wire order, and
 * gameOptionsFrom unpacks them over a base set of options before sanitizing.
 */
#include "network/networkRules.h"

#include <algorithm>

#include "network/transport.h"

namespace corvale::network {

GameFlagFields gameFlagFieldsFrom(const engine::GameOptions& o, bool networkGame) {
    // In a network game the dealer rule is always 3. Otherwise winnerDeals gives 1 and is checked
    // before loserDeals, which gives 2; with neither set the rule is 3.
    const int dealerRule = networkGame ? 3 : o.winnerDeals ? 1 : o.loserDeals ? 2 : 3;
    return GameFlagFields{o.gameType,
                          o.spadeDoubles ? 1 : 0,
                          o.hollywoodScoring ? 1 : 0,
                          o.gameScoreValue,
                          o.gameBonusValue,
                          o.skunkBonusValue,
                          o.boxBonusValue,
                          o.ginBonusValue,
                          o.undercutBonusValue,
                          o.doubleOnSkunk ? 1 : 0,
                          o.doubleThirdGame ? 1 : 0,
                          dealerRule};
}

engine::GameOptions gameOptionsFrom(const GameFlagFields& f, engine::GameOptions o) {
    // The game type is clamped to 1..3, so 5 becomes 3 and 0 becomes 1. A flag field counts as
    // true only when it is exactly 1, so 2 reads as false.
    o.gameType = std::clamp(f[0], 1, 3);
    o.spadeDoubles = f[1] == 1;
    o.hollywoodScoring = f[2] == 1;
    o.gameScoreValue = f[3];
    o.gameBonusValue = f[4];
    o.skunkBonusValue = f[5];
    o.boxBonusValue = f[6];
    o.ginBonusValue = f[7];
    o.undercutBonusValue = f[8];
    o.doubleOnSkunk = f[9] == 1;
    o.doubleThirdGame = f[10] == 1;
    // Dealer rule 3 clears both flags, and they are never both set here.
    o.winnerDeals = f[11] == 1;
    o.loserDeals = f[11] == 2;
    // Everything into the ranges of the options panel.
    return engine::gameOptionsSanitized(o);
}

QString scoreDiscrepancyText(int discrepancy) {
    const QString line2 = QStringLiteral(
        "2. The cause is most likely due to an internet disconnect during game play.\r\n\r\n");
    if (discrepancy == 1)
        return QStringLiteral(
                   "1. There is a discrepancy in the HAND SCORES between players.\r\n\r\n") +
               line2 + QStringLiteral("3. The HANDS must be reset for each player.\r\n");
    if (discrepancy == 2)
        return QStringLiteral(
                   "1. There is a discrepancy in the GAME SCORES between players.\r\n\r\n") +
               line2 +
               QStringLiteral(
                   "3. The GAMES must be reset for each player, a new match will be started.\r\n");
    // Any discrepancy other than 1 or 2, including 0, gives an empty text.
    return {};
}

}  // namespace corvale::network
