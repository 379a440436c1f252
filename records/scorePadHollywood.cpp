/*
 * Turns both sides' stored hand lines into the pad's three Hollywood games. buildHollywoodSet
 * reads each hand's points and has engine::hollywoodSettle divide them among the games. It then
 * formats, for each game, the entry columns, totals, settlement box, each side's result and where
 * the box goes. hollywoodHandsPage and hollywoodWinnerLine only read a HollywoodSet already built,
 * and the winner line ends on the page of game 3's box.
 */
#include "records/scorePadHollywood.h"

#include <algorithm>
#include <vector>

namespace corvale::records {

BoxPlace hollywoodBoxPlace(int entryCount) {
    BoxPlace place;
    // A full page's last entry stays on that page: the -1 maps an entryCount of exactly
    // padLinesPerPage to page 0, and zero entries also give page 0.
    place.page = entryCount > 0 ? (entryCount - 1) / padLinesPerPage : 0;
    const int onPage = entryCount - place.page * padLinesPerPage;
    place.line = onPage + 3;
    if (place.line >= 17) {
        ++place.page;
        place.line = 3;
    }
    // Past the last tab the box stays on the last page.
    place.page = std::min(place.page, padPages - 1);
    return place;
}

HollywoodSet buildHollywoodSet(const QStringList& playerLines, const QStringList& opponentLines,
                               int handsPlayed, const PadRules& rules, const QString& playerName,
                               const QString& opponentName) {
    HollywoodSet set;
    // Only hands that both lists hold are used, and a negative count reads none.
    const int hands = std::clamp(
        handsPlayed, 0, static_cast<int>(std::min(playerLines.size(), opponentLines.size())));
    std::vector<int> playerPoints(static_cast<std::size_t>(hands));
    std::vector<int> opponentPoints(static_cast<std::size_t>(hands));
    for (int h = 0; h < hands; ++h) {
        playerPoints[h] = padLinePoints(playerLines[h]);
        opponentPoints[h] = padLinePoints(opponentLines[h]);
    }
    const engine::HollywoodResult result = engine::hollywoodSettle(
        playerPoints, opponentPoints, padOptions(rules), hands >= engine::maxHandsPerGame);

    // An entry shows the hand's points as stored, then the running total.
    auto column = [](const std::vector<engine::HollywoodEntry>& entries, const QStringList& lines) {
        QStringList out;
        // Hands are numbered from 1, and the first three characters of the stored line are its
        // points.
        for (const engine::HollywoodEntry& e : entries)
            out.append(lines[e.hand - 1].left(3) + QStringLiteral(" - ") +
                       QString::number(e.total));
        return out;
    };
    for (int k = 0; k < hollywoodGames; ++k) {
        const engine::HollywoodGame& settled = result.games[k];
        HollywoodPadGame& game = set.games[k];
        game.entries[hollyPlayer] = column(settled.humanEntries, playerLines);
        game.entries[hollyOpponent] = column(settled.computerEntries, opponentLines);
        game.totals = {settled.humanTotal, settled.computerTotal};
        game.closed = settled.closed;
        if (!game.closed) continue;
        game.box = settlementCells(settled.settlement);
        const int winner = settled.settlement.winner;
        // Only the winner's side gets the net winnings; with no winner, both stay 0.
        game.result[hollyPlayer] = winner == engine::winnerHuman ? game.box.netWinnings : 0;
        game.result[hollyOpponent] = winner == engine::winnerComputer ? game.box.netWinnings : 0;
        game.boxPlace = hollywoodBoxPlace(static_cast<int>(
            std::max(game.entries[hollyPlayer].size(), game.entries[hollyOpponent].size())));
    }

    set.decided = result.finished;
    if (!set.decided) return set;
    set.winnerText = QString::fromStdString(
        engine::hollywoodResultText(result, playerName.toStdString(), opponentName.toStdString()));
    if (result.winner == engine::winnerNone) {
        set.draw = true;
        return set;
    }
    set.playerWon = result.winner == engine::winnerHuman;
    set.net = result.difference;
    // The loser's game line is "000"; a draw returned above with both lines empty.
    set.gameLinePlayer = set.playerWon ? format000(set.net) : QStringLiteral("000");
    set.gameLineOpponent = set.playerWon ? QStringLiteral("000") : format000(set.net);
    return set;
}

HollywoodPage hollywoodHandsPage(const HollywoodSet& set, int page) {
    HollywoodPage lines;
    for (int i = 0; i < padLinesPerPage; ++i) {
        // Line i of page p shows entry p*padLinesPerPage+i of all six columns, and a line is
        // visible when any column reaches that entry.
        const int entry = page * padLinesPerPage + i;
        HollywoodLine& line = lines[i];
        for (int k = 0; k < hollywoodGames; ++k)
            for (int s = 0; s < 2; ++s) {
                const QStringList& column = set.games[k].entries[s];
                if (entry < column.size()) {
                    line.cells[k][s] = column[entry];
                    line.visible = true;
                }
            }
    }
    return lines;
}

QString hollywoodWinnerLine(const HollywoodSet& set, int page) {
    if (!set.decided) return {};
    // Game 3's box place is filled only once that game has closed. Pages before it point forward,
    // and pages after it get nothing.
    const int last = set.games[2].boxPlace.page;
    if (page > last) return {};
    return page < last ? set.winnerText + QStringLiteral("  [See next Page.]") : set.winnerText;
}

}  // namespace corvale::records
