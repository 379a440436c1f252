#include "engine/scoring.h"

#include <cstdio>

#include "engine/tableCodes.h"

namespace corvale::engine {

int knockValueFor(int gameType, int upcardRank) {
    if (gameType != oklahomaAceGin && gameType != oklahomaAceOne) return 10;
    if (upcardRank == 1) return gameType == oklahomaAceGin ? 0 : 1;
    return upcardRank > 10 ? 10 : upcardRank;
}

HandResult scoreHand(int h, int c, bool humanKnocked, bool computerKnocked, int multiplier,
                     const GameOptions& options) {
    HandResult r;
    const int m = multiplier;
    auto humanWins = [&] {
        r.humanBoxWon = 1;
        r.handWinner = winnerHuman;
    };
    auto computerWins = [&] {
        r.computerBoxWon = 1;
        r.handWinner = winnerComputer;
    };
    if (h < c) {
        humanWins();
        r.humanHandScore = m * (c - h);
    }
    if (c < h) {
        computerWins();
        r.computerHandScore = m * (h - c);
    }
    bool ginScored = false;
    if (h == 0 && humanKnocked) {
        r.humanHandBonus = m * options.ginBonusValue;
        ginScored = true;
        if (c == 0) humanWins();
    }
    if (c == 0 && computerKnocked) {
        r.computerHandBonus = m * options.ginBonusValue;
        ginScored = true;
        if (h == 0) computerWins();
    }
    if (humanKnocked && h >= c) {
        if (h == c && h > 0) computerWins();
        if (!ginScored) r.computerHandBonus = m * options.undercutBonusValue;
    }
    if (computerKnocked && c >= h) {
        if (c == h && c > 0) humanWins();
        if (!ginScored) {
            r.computerUndercut = true;
            r.humanHandBonus = m * options.undercutBonusValue;
        }
    }
    if (r.handWinner == winnerHuman)
        r.remark = computerKnocked ? remark::humanUndercuts : remark::humanWins;
    else if (r.handWinner == winnerComputer)
        r.remark = humanKnocked ? remark::computerUndercuts : remark::computerWins;
    return r;
}

std::string handRecordText(const HandRecord& record) {
    char text[32];
    std::snprintf(text, sizeof text, "%3d -%3d", record.points, record.total);
    return text;
}

namespace {
Settlement settleTotals(int humanTotal, int computerTotal, int humanBoxes, int computerBoxes,
                        int winner, const GameOptions& o) {
    Settlement s;
    s.winner = winner;
    s.human.gameScore = humanTotal;
    s.computer.gameScore = computerTotal;
    s.human.boxes = humanBoxes;
    s.computer.boxes = computerBoxes;
    s.human.boxBonus = humanBoxes * o.boxBonusValue;
    s.computer.boxBonus = computerBoxes * o.boxBonusValue;
    if (computerBoxes == 0) s.human.skunkBonus = o.skunkBonusValue;
    if (humanBoxes == 0) {
        s.computer.skunkBonus = o.skunkBonusValue;
        s.human.skunkBonus = 0;
    }
    if (winner == winnerHuman)
        s.human.gameBonus = o.gameBonusValue;
    else if (winner == winnerComputer)
        s.computer.gameBonus = o.gameBonusValue;
    for (SettlementSide* side : {&s.human, &s.computer}) {
        if (o.doubleOnSkunk) {
            const int total = side->gameScore + side->boxBonus + side->gameBonus;
            if (side->skunkBonus > 0) {
                side->skunkBonus = total;
                side->totalScore = 2 * total;
            } else {
                side->totalScore = total;
            }
        } else {
            side->totalScore =
                side->gameScore + side->boxBonus + side->skunkBonus + side->gameBonus;
        }
    }
    if (winner == winnerHuman) {
        s.minusLow = s.computer.totalScore;
        s.netWinnings = s.human.totalScore - s.computer.totalScore;
    } else if (winner == winnerComputer) {
        s.minusLow = s.human.totalScore;
        s.netWinnings = s.computer.totalScore - s.human.totalScore;
    }
    return s;
}
}  // namespace

Settlement settleGame(std::span<const HandRecord> human, std::span<const HandRecord> computer,
                      int humanGameTotal, int computerGameTotal, int winner,
                      const GameOptions& options) {
    int humanBoxes = 0;
    int computerBoxes = 0;
    const std::size_t hands = std::min(human.size(), computer.size());
    for (std::size_t i = 0; i < hands; ++i) {
        if (human[i].points > computer[i].points)
            ++humanBoxes;
        else if (computer[i].points > human[i].points)
            ++computerBoxes;
    }
    return settleTotals(humanGameTotal, computerGameTotal, humanBoxes, computerBoxes, winner,
                        options);
}

HollywoodResult hollywoodSettle(std::span<const int> humanPoints,
                                std::span<const int> computerPoints, const GameOptions& options,
                                bool forceClose) {
    HollywoodResult r;
    std::array<int, 2> won{};  // hands won: [0] human, [1] computer
    auto close = [&](int g, int hand) {
        HollywoodGame& game = r.games[g];
        game.closed = true;
        game.closedAfterHand = hand;
        const int winner = game.humanTotal > game.computerTotal ? winnerHuman : winnerComputer;
        game.settlement = settleTotals(game.humanTotal, game.computerTotal, game.humanBoxes,
                                       game.computerBoxes, winner, options);
        if (g == 2 && options.doubleThirdGame) game.settlement.netWinnings *= 2;
    };
    const std::size_t hands = std::min(humanPoints.size(), computerPoints.size());
    for (std::size_t i = 0; i < hands; ++i) {
        const bool human = humanPoints[i] > computerPoints[i];
        const int points = human ? humanPoints[i] : computerPoints[i];
        const int s = human ? 0 : 1;
        auto credit = [&](HollywoodGame& game) {
            (human ? game.humanTotal : game.computerTotal) += points;
            ++(human ? game.humanBoxes : game.computerBoxes);
        };
        if (!r.games[0].closed) credit(r.games[0]);
        const int before = won[s]++;
        if (r.games[0].closed && before == 0) won[s] = 2;
        if (won[s] >= 2 && !r.games[1].closed)
            credit(r.games[1]);
        else if (r.games[1].closed && won[s] < 3)
            won[s] = 3;
        if (won[s] >= 3 && !r.games[2].closed) credit(r.games[2]);
        for (int g = 0; g < 3; ++g) {
            HollywoodGame& game = r.games[g];
            if (!game.closed && (game.humanTotal >= options.gameScoreValue ||
                                 game.computerTotal >= options.gameScoreValue))
                close(g, static_cast<int>(i) + 1);
        }
    }
    if (forceClose) {
        // The hand limit ends everything; a game no hand reached settles to nothing.
        for (int g = 0; g < 3; ++g) {
            HollywoodGame& game = r.games[g];
            if (game.closed) continue;
            if (game.humanBoxes + game.computerBoxes == 0) {
                game.closed = true;
                game.closedAfterHand = static_cast<int>(hands);
                continue;
            }
            close(g, static_cast<int>(hands));
        }
    }
    r.finished = r.games[2].closed;
    for (const HollywoodGame& game : r.games) {
        if (!game.closed) continue;
        if (game.settlement.winner == winnerHuman)
            r.humanNet += game.settlement.netWinnings;
        else
            r.computerNet += game.settlement.netWinnings;
    }
    if (r.humanNet > r.computerNet) {
        r.winner = winnerHuman;
        r.difference = r.humanNet - r.computerNet;
    } else if (r.computerNet > r.humanNet) {
        r.winner = winnerComputer;
        r.difference = r.computerNet - r.humanNet;
    }
    return r;
}

std::string hollywoodResultText(const HollywoodResult& r, const std::string& playerName,
                                const std::string& opponentName) {
    if (r.winner == winnerNone) return "Both players score the same Net Score, the game is a draw.";
    return (r.winner == winnerHuman ? playerName : opponentName) +
           " wins this Game with a Net Score of " + std::to_string(r.difference);
}

std::string netWinningsText(int net) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", net < 0 ? 0 : net % 1000);
    return text;
}

}  // namespace corvale::engine
