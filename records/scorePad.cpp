#include "records/scorePad.h"

#include <algorithm>

namespace corvale::records {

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

QString format000(int value) {
    const QString digits = QString::number(std::abs(value)).rightJustified(3, u'0');
    return value < 0 ? u'-' + digits : digits;
}

GameSettlement settleBox(int playerScore, int opponentScore, int playerBoxes, int opponentBoxes,
                         bool playerWon, const PadRules& rules, int netMultiplier) {
    GameSettlement s;
    s.playerBoxes = playerBoxes;
    s.opponentBoxes = opponentBoxes;
    s.playerWon = playerWon;

    const int playerBox = playerBoxes * rules.boxBonusValue;
    const int opponentBox = opponentBoxes * rules.boxBonusValue;
    // A side whose opponent took no box is skunked; with no box on either
    // side the opponent's column takes the bonus.
    const bool playerSkunk = opponentBoxes == 0 && playerBoxes > 0;
    const bool opponentSkunk = playerBoxes == 0;
    const int playerGameBonus = playerWon ? rules.gameBonusValue : 0;
    const int opponentGameBonus = playerWon ? 0 : rules.gameBonusValue;

    auto column = [&](int score, int box, bool skunk, int gameBonus, int& total,
                      std::array<QString, finalRows>& cells) {
        int skunkCell = 0;
        if (rules.doubleOnSkunk) {
            total = score + box + gameBonus;
            if (skunk) {
                skunkCell = total;  // the undoubled total
                total *= 2;
            }
        } else {
            skunkCell = skunk ? rules.skunkBonusValue : 0;
            total = score + box + skunkCell + gameBonus;
        }
        cells[rowGameScore] = QString::number(score);
        cells[rowBoxBonus] = QString::number(box);
        cells[rowSkunkBonus] = QString::number(skunkCell);
        cells[rowGameBonus] = QString::number(gameBonus);
        cells[rowTotalScore] = QString::number(total);
    };
    column(playerScore, playerBox, playerSkunk, playerGameBonus, s.playerTotal, s.playerCells);
    column(opponentScore, opponentBox, opponentSkunk, opponentGameBonus, s.opponentTotal,
           s.opponentCells);

    const int winnerTotal = playerWon ? s.playerTotal : s.opponentTotal;
    const int loserTotal = playerWon ? s.opponentTotal : s.playerTotal;
    s.netWinnings = (winnerTotal - loserTotal) * netMultiplier;
    auto& winnerCells = playerWon ? s.playerCells : s.opponentCells;
    winnerCells[rowMinusLow] = QStringLiteral("- ") + QString::number(loserTotal);
    winnerCells[rowNetWinnings] = QString::number(s.netWinnings);
    s.gameLinePlayer = playerWon ? format000(s.netWinnings) : QStringLiteral("000");
    s.gameLineOpponent = playerWon ? QStringLiteral("000") : format000(s.netWinnings);
    return s;
}

GameSettlement settleStandardGame(const QStringList& playerLines, const QStringList& opponentLines,
                                  int handsPlayed, int gameWinner, const PadRules& rules) {
    const int hands = std::clamp(
        handsPlayed, 0, static_cast<int>(std::min(playerLines.size(), opponentLines.size())));
    int playerBoxes = 0;
    int opponentBoxes = 0;
    for (int i = 0; i < hands; ++i) {
        const int p = padLinePoints(playerLines[i]);
        const int o = padLinePoints(opponentLines[i]);
        if (p > o) ++playerBoxes;
        if (o > p) ++opponentBoxes;
    }
    const int playerScore = hands > 0 ? padLineTotal(playerLines[hands - 1]) : 0;
    const int opponentScore = hands > 0 ? padLineTotal(opponentLines[hands - 1]) : 0;
    bool playerWon = playerScore > opponentScore;
    if (gameWinner == padPlayerWon) playerWon = true;
    if (gameWinner == padOpponentWon) playerWon = false;
    return settleBox(playerScore, opponentScore, playerBoxes, opponentBoxes, playerWon, rules);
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

int columnSum(const QStringList& lines, int count) {
    int sum = 0;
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
