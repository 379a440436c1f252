#include "records/scorePadHollywood.h"

#include <algorithm>

namespace corvale::records {

BoxPlace hollywoodBoxPlace(int entryCount) {
    BoxPlace place;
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
    const int hands = std::clamp(
        handsPlayed, 0, static_cast<int>(std::min(playerLines.size(), opponentLines.size())));
    int wins[2] = {0, 0};

    auto credit = [&](HollywoodGame& game, int side, int points, const QString& stored) {
        game.totals[side] += points;
        if (points > 0)
            game.entries[side].append(stored + QStringLiteral(" - ") +
                                      QString::number(game.totals[side]));
    };

    for (int h = 0; h < hands && !set.decided; ++h) {
        const int p = padLinePoints(playerLines[h]);
        const int o = padLinePoints(opponentLines[h]);
        // Equal points count for the opponent.
        const int side = p > o ? hollyPlayer : hollyOpponent;
        const int points = side == hollyPlayer ? p : o;
        const QString stored = (side == hollyPlayer ? playerLines[h] : opponentLines[h]).left(3);
        auto& [g1, g2, g3] = set.games;
        int& w = wins[side];

        if (!g1.closed) credit(g1, side, points, stored);
        if (g1.closed && w == 0)
            w = 2;
        else
            ++w;
        if (w > 1 && !g2.closed) credit(g2, side, points, stored);
        if (g2.closed && w < 3) w = 3;
        if (w > 2 && !g3.closed) credit(g3, side, points, stored);

        for (int k = 0; k < hollywoodGames; ++k) {
            HollywoodGame& game = set.games[k];
            if (game.closed) continue;
            if (game.totals[hollyPlayer] < rules.gameScoreValue &&
                game.totals[hollyOpponent] < rules.gameScoreValue)
                continue;
            game.closed = true;
            const bool playerWon = game.totals[hollyOpponent] < game.totals[hollyPlayer];
            const int multiplier = (k == 2 && rules.doubleThirdGame) ? 2 : 1;
            game.box = settleBox(game.totals[hollyPlayer], game.totals[hollyOpponent],
                                 game.entries[hollyPlayer].size(),
                                 game.entries[hollyOpponent].size(), playerWon, rules, multiplier);
            game.result[hollyPlayer] = playerWon ? game.box.netWinnings : 0;
            game.result[hollyOpponent] = playerWon ? 0 : game.box.netWinnings;
            game.boxPlace = hollywoodBoxPlace(static_cast<int>(
                std::max(game.entries[hollyPlayer].size(), game.entries[hollyOpponent].size())));
        }

        if (g3.closed) {
            set.decided = true;
            int sum[2] = {0, 0};
            for (const HollywoodGame& game : set.games)
                for (int s = 0; s < 2; ++s) sum[s] += game.result[s];
            if (sum[hollyPlayer] == sum[hollyOpponent]) {
                set.draw = true;
                set.winnerText =
                    QStringLiteral("Both players score the same Net Score, the game is a draw.");
            } else {
                set.playerWon = sum[hollyPlayer] > sum[hollyOpponent];
                set.net = std::abs(sum[hollyPlayer] - sum[hollyOpponent]);
                set.winnerText = (set.playerWon ? playerName : opponentName) +
                                 QStringLiteral(" wins this Game with a Net Score of ") +
                                 QString::number(set.net);
                set.gameLinePlayer = set.playerWon ? format000(set.net) : QStringLiteral("000");
                set.gameLineOpponent = set.playerWon ? QStringLiteral("000") : format000(set.net);
            }
        }
    }
    return set;
}

HollywoodPage hollywoodHandsPage(const HollywoodSet& set, int page) {
    HollywoodPage lines;
    for (int i = 0; i < padLinesPerPage; ++i) {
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
    const int last = set.games[2].boxPlace.page;
    if (page > last) return {};
    return page < last ? set.winnerText + QStringLiteral("  [See next Page.]") : set.winnerText;
}

}  // namespace corvale::records
