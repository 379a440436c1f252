/*
 * Works out the text of the score pad from stored lines without touching any widget. Numbers are
 * read with padNumber and written with format000. The settlement functions pass the engine's
 * settlement to settlementCells, which fills the seven rows of the final box and the game lines,
 * and standardResultsPlace picks where that box goes. The page builders fill twenty lines from the
 * stored lists, which are 0-based here, with hand n at index n-1.
 */
#include "records/scorePad.h"

#include <algorithm>
#include <vector>

namespace corvale::records {

// Trims both ends, then reads an optional sign and digits. For example, "  -065x" gives -65, while
// "", "+" and "abc" give 0. A digit is appended only while the value is below 100,000,000, so at
// most nine digits are read and the result stays within plus or minus 999,999,999.
int padNumber(const QString& text) {
    // Like reading a number from the start of a text: blanks first, then an
    // optional sign and digits; anything else ends it.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    long value = 0;
    for (; i < t.size() && t[i].isDigit() && value < 100000000; ++i)
        value = value * 10 + t[i].digitValue();
    return static_cast<int>(negative ? -value : value);
}

// Examples: 65 gives "065", -65 gives "-065" and 1234 gives "1234". The sign goes in front of the
// zero padding.
QString format000(int value) {
    const QString digits = QString::number(std::abs(value)).rightJustified(3, u'0');
    return value < 0 ? u'-' + digits : digits;
}

// Only the six values the pad carries are set; every other option keeps the default of a fresh
// GameOptions.
engine::GameOptions padOptions(const PadRules& rules) {
    engine::GameOptions o;
    o.gameScoreValue = rules.gameScoreValue;
    o.gameBonusValue = rules.gameBonusValue;
    o.skunkBonusValue = rules.skunkBonusValue;
    o.boxBonusValue = rules.boxBonusValue;
    o.doubleOnSkunk = rules.doubleOnSkunk;
    o.doubleThirdGame = rules.doubleThirdGame;
    return o;
}

// The five score rows of both columns are always filled, but the Minus Low and Net Winnings rows
// and the game lines are filled only when there is a winner. Example: if the player wins with a
// net of 65, the player's game line is "065" and the opponent's is "000".
GameSettlement settlementCells(const engine::Settlement& settlement) {
    GameSettlement s;
    s.playerBoxes = settlement.human.boxes;
    s.opponentBoxes = settlement.computer.boxes;
    s.playerTotal = settlement.human.totalScore;
    s.opponentTotal = settlement.computer.totalScore;
    s.playerWon = settlement.winner == engine::winnerHuman;
    s.netWinnings = settlement.netWinnings;
    auto column = [](const engine::SettlementSide& side, std::array<QString, finalRows>& cells) {
        cells[rowGameScore] = QString::number(side.gameScore);
        cells[rowBoxBonus] = QString::number(side.boxBonus);
        cells[rowSkunkBonus] = QString::number(side.skunkBonus);
        cells[rowGameBonus] = QString::number(side.gameBonus);
        cells[rowTotalScore] = QString::number(side.totalScore);
    };
    column(settlement.human, s.playerCells);
    column(settlement.computer, s.opponentCells);
    // With no winner, both game lines are left as empty strings and playerWon is false.
    if (settlement.winner == engine::winnerNone) return s;
    // The winner's column shows the loser's total and the net; the loser's
    // cells of both rows stay empty.
    auto& winnerCells = s.playerWon ? s.playerCells : s.opponentCells;
    winnerCells[rowMinusLow] = QStringLiteral("- ") + QString::number(settlement.minusLow);
    winnerCells[rowNetWinnings] = QString::number(s.netWinnings);
    s.gameLinePlayer = s.playerWon ? format000(s.netWinnings) : QStringLiteral("000");
    s.gameLineOpponent = s.playerWon ? QStringLiteral("000") : format000(s.netWinnings);
    return s;
}

GameSettlement settleBox(int playerScore, int opponentScore, int playerBoxes, int opponentBoxes,
                         bool playerWon, const PadRules& rules, int netMultiplier) {
    engine::Settlement settlement = engine::settleTotals(
        playerScore, opponentScore, playerBoxes, opponentBoxes,
        playerWon ? engine::winnerHuman : engine::winnerComputer, padOptions(rules));
    // The multiplier scales only the net, after the engine has settled. The Net Winnings cell and
    // the winner's game line show the scaled value, while the totals and Minus Low do not: a net
    // of 40 with multiplier 2 shows 80 and the line "080".
    settlement.netWinnings *= netMultiplier;
    return settlementCells(settlement);
}

GameSettlement settleStandardGame(const QStringList& playerLines, const QStringList& opponentLines,
                                  int handsPlayed, int gameWinner, const PadRules& rules) {
    // Only hands present in both lists are counted, so a shorter list lowers the count. Each
    // side's game score is its last hand's running total, or 0 when there are no hands.
    const int hands = std::clamp(
        handsPlayed, 0, static_cast<int>(std::min(playerLines.size(), opponentLines.size())));
    std::vector<engine::HandRecord> player(static_cast<std::size_t>(hands));
    std::vector<engine::HandRecord> opponent(static_cast<std::size_t>(hands));
    for (int i = 0; i < hands; ++i) {
        player[i] = {padLinePoints(playerLines[i]), padLineTotal(playerLines[i])};
        opponent[i] = {padLinePoints(opponentLines[i]), padLineTotal(opponentLines[i])};
    }
    const int playerScore = hands > 0 ? player.back().total : 0;
    const int opponentScore = hands > 0 ? opponent.back().total : 0;
    // With no winner recorded the larger game score wins, the opponent on
    // equal scores.
    bool playerWon = playerScore > opponentScore;
    // A recorded winner overrides the comparison; padNoWinner or any other value leaves the
    // comparison's result in place.
    if (gameWinner == padPlayerWon) playerWon = true;
    if (gameWinner == padOpponentWon) playerWon = false;
    return settlementCells(engine::settleGame(
        player, opponent, playerScore, opponentScore,
        playerWon ? engine::winnerHuman : engine::winnerComputer, padOptions(rules)));
}

BoxPlace standardResultsPlace(int handsPlayed) {
    BoxPlace place{handsPlayed / padLinesPerPage, handsPlayed % padLinesPerPage};
    // Seven rows do not fit below line 13: the box opens the next page.
    if (place.line > 13) {
        ++place.page;
        place.line = 0;
    }
    // A game of 114 hands or more would put the box on a seventh page that
    // has no tab; it goes to the foot of the last page instead.
    if (place.page >= padPages) {
        place.page = padPages - 1;
        place.line = padLinesPerPage - finalRows;
    }
    return place;
}

QString minusLowHeading(const QString& loserName) {
    return QStringLiteral("Minus ") + loserName + QStringLiteral("'s");
}

// Line i of page p shows hand p*20+i+1, but only when that hand is played and present in both
// lists. A hand line " 25 -140" shows as " 25 -- 140": its first and last three characters joined
// by a double dash.
PadPage standardHandsPage(const QStringList& playerLines, const QStringList& opponentLines,
                          int handsPlayed, int page) {
    PadPage lines;
    for (int i = 0; i < padLinesPerPage; ++i) {
        const int hand = page * padLinesPerPage + i + 1;
        PadLine& line = lines[i];
        line.visible =
            hand <= handsPlayed && hand <= playerLines.size() && hand <= opponentLines.size();
        if (!line.visible) continue;
        const QString& p = playerLines[hand - 1];
        const QString& o = opponentLines[hand - 1];
        line.number = QStringLiteral("Hand# ") + QString::number(hand);
        line.player = p.left(3) + QStringLiteral(" -- ") + p.right(3);
        line.opponent = o.left(3) + QStringLiteral(" -- ") + o.right(3);
    }
    return lines;
}

long long columnSum(const QStringList& lines, int count) {
    long long sum = 0;
    // Stops at whichever ends first, count or the list; each line is read by padNumber.
    for (int i = 0; i < count && i < lines.size(); ++i) sum += padNumber(lines[i]);
    return sum;
}

QString withoutLeadingBlanks(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.mid(i);
}

PadPage gamesPage(const QStringList& playerLines, const QStringList& opponentLines, int count,
                  int page, const QString& prefix, PadTotals* totals) {
    PadPage lines;
    const int n = std::min(
        {count, static_cast<int>(playerLines.size()), static_cast<int>(opponentLines.size())});
    if (totals) *totals = PadTotals{};
    for (int i = 0; i < padLinesPerPage; ++i) {
        const int entry = page * padLinesPerPage + i + 1;
        PadLine& line = lines[i];
        line.visible = entry <= n;
        if (!line.visible) continue;
        line.number = prefix + QString::number(entry);
        line.player = withoutLeadingBlanks(playerLines[entry - 1]);
        line.opponent = withoutLeadingBlanks(opponentLines[entry - 1]);
        if (entry == n && totals) {
            totals->visible = true;
            totals->line = i;
            totals->player = columnSum(playerLines, n);
            totals->opponent = columnSum(opponentLines, n);
        }
    }
    return lines;
}

QStringList maxGamesNotice(int games) {
    return {QStringLiteral("1. ") + QString::number(games) +
                QStringLiteral(" games have been played. "),
            QStringLiteral("2. The maximum games per match has been reached."),
            QStringLiteral("3. A new match with this opponent will be started with the next game."),
            QStringLiteral("4. The match score has been recorded and can be viewed by clicking the "
                           "matches button.")};
}

QStringList maxMatchesNotice(int matches) {
    return {
        QStringLiteral("1. ") + QString::number(matches) +
            QStringLiteral(" matches have been played. "),
        QStringLiteral("2. No more matches can be stored."),
        QStringLiteral("3. Matchs will be renewed so that new matches can be recorded."),
        QStringLiteral("4. Note the Total on page 6 of matches NOW if you want to keep a record.")};
}

QString padGameTypeCaption(int gameType) {
    // Any game type other than 2 or 3, including 1, gets the Standard Gin caption.
    switch (gameType) {
        case 2:
            return QStringLiteral("Oklahoma (ace = gin) ");
        case 3:
            return QStringLiteral("Oklahoma (ace = one) ");
        default:
            return QStringLiteral("Standard Gin ");
    }
}

QString resultsOnPageText(int page) {
    return QStringLiteral("Results on Page ") + QString::number(page);
}

}  // namespace corvale::records
