/*
 * Turns final deadwoods into hand points and settles games. scoreHand awards one hand; for a
 * standard game settleGame counts boxes from the hand records and passes them to settleTotals.
 * hollywoodSettle replays every hand's points into three overlapping games, closes each one once a
 * side reaches gameScoreValue, and settles it through settleTotals as well. The text helpers
 * format the stored hand records, the Hollywood closing line and the net winnings.
 */
#include "engine/scoring.h"

#include <cstdio>

#include "engine/tableCodes.h"

namespace corvale::engine {

// Only the two Oklahoma types follow the upcard: an ace gives 0 (gin only) under oklahomaAceGin
// and 1 under oklahomaAceOne, face cards cap at 10, and other cards keep their rank, so a 7 upcard
// gives 7; every other game type gives 10.
int knockValueFor(int gameType, int upcardRank) {
    if (gameType != oklahomaAceGin && gameType != oklahomaAceOne) return 10;
    if (upcardRank == 1) return gameType == oklahomaAceGin ? 0 : 1;
    return upcardRank > 10 ? 10 : upcardRank;
}

// The lower deadwood first scores the difference times the multiplier, then gin and undercut
// adjust the result. E.g. the computer knocks at 5 against the human's 3 with m 1: the human
// scores 2 and gets the undercut bonus, computerUndercut is set and the remark is humanUndercuts.
// A gin at 0 against 0 stays with the side that knocked, and no undercut bonus is paid.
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
        // Equal nonzero deadwood undercuts the knocker; at zero the gin branch above has already
        // decided.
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
    // The remark stays 0 when no side won, e.g. equal deadwood with no knock.
    if (r.handWinner == winnerHuman)
        r.remark = computerKnocked ? remark::humanUndercuts : remark::humanWins;
    else if (r.handWinner == winnerComputer)
        r.remark = humanKnocked ? remark::computerUndercuts : remark::computerWins;
    return r;
}

std::string handRecordText(const HandRecord& record) {
    char text[32];
    // E.g. points 25 and total 110 give " 25 -110"; a number wider than three characters widens
    // its field.
    std::snprintf(text, sizeof text, "%3d -%3d", record.points, record.total);
    return text;
}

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
    // The skunk goes to the side whose opponent won no box; when neither won
    // one, the computer's column takes it.
    const bool computerSkunks = humanBoxes == 0;
    const bool humanSkunks = computerBoxes == 0 && !computerSkunks;
    if (winner == winnerHuman)
        s.human.gameBonus = o.gameBonusValue;
    else if (winner == winnerComputer)
        s.computer.gameBonus = o.gameBonusValue;
    // With doubleOnSkunk, an undoubled 150 gives skunkBonus 150 and totalScore 300; without it,
    // the fixed skunkBonusValue is added instead. Which side skunks depends on boxes, not on the
    // game winner.
    auto total = [&](SettlementSide& side, bool skunks) {
        if (o.doubleOnSkunk) {
            // The skunk column shows the undoubled total; the total doubles.
            const int undoubled = side.gameScore + side.boxBonus + side.gameBonus;
            side.skunkBonus = skunks ? undoubled : 0;
            side.totalScore = skunks ? 2 * undoubled : undoubled;
        } else {
            side.skunkBonus = skunks ? o.skunkBonusValue : 0;
            side.totalScore = side.gameScore + side.boxBonus + side.skunkBonus + side.gameBonus;
        }
    };
    total(s.human, humanSkunks);
    total(s.computer, computerSkunks);
    // A tie (winnerNone) leaves minusLow and netWinnings at 0.
    if (winner == winnerHuman) {
        s.minusLow = s.computer.totalScore;
        s.netWinnings = s.human.totalScore - s.computer.totalScore;
    } else if (winner == winnerComputer) {
        s.minusLow = s.human.totalScore;
        s.netWinnings = s.computer.totalScore - s.human.totalScore;
    }
    return s;
}

Settlement settleGame(std::span<const HandRecord> human, std::span<const HandRecord> computer,
                      int humanGameTotal, int computerGameTotal, int winner,
                      const GameOptions& options) {
    int humanBoxes = 0;
    int computerBoxes = 0;
    // Pairs hands by index over the shorter record; e.g. 25 against 0 gives the human a box.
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
    // Closing settles the game at once. Equal totals go to the computer. The third game's net is
    // doubled after settlement, so its totalScore columns stay undoubled.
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
        // Equal points count for the computer.
        const bool human = humanPoints[i] > computerPoints[i];
        const int points = human ? humanPoints[i] : computerPoints[i];
        const int s = human ? 0 : 1;
        // A hand won with no points still counts as a win, but scores no box.
        auto credit = [&](HollywoodGame& game) {
            int& total = human ? game.humanTotal : game.computerTotal;
            total += points;
            if (points <= 0) return;
            ++(human ? game.humanBoxes : game.computerBoxes);
            (human ? game.humanEntries : game.computerEntries)
                .push_back({static_cast<int>(i) + 1, points, total});
        };
        // Game 1 takes each hand while it is open. Game 2 takes the winning side's hands from its
        // second win on, and game 3 from its third. E.g. while all games are open, a side that
        // wins hands 1 to 3 scores hand 3 in all three games.
        if (!r.games[0].closed) credit(r.games[0]);
        const int before = won[s]++;
        // Once game 1 is closed, a side's first win jumps straight to game 2. Once game 2 is
        // closed, a side with fewer than three wins jumps to game 3.
        if (r.games[0].closed && before == 0) won[s] = 2;
        if (won[s] >= 2 && !r.games[1].closed)
            credit(r.games[1]);
        else if (r.games[1].closed && won[s] < 3)
            won[s] = 3;
        if (won[s] >= 3 && !r.games[2].closed) credit(r.games[2]);
        // Every open game is checked after each hand, so one hand can close several;
        // closedAfterHand is 1-based.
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
            // Its settlement stays at the default: winner none and net 0.
            if (game.humanBoxes + game.computerBoxes == 0) {
                game.closed = true;
                game.closedAfterHand = static_cast<int>(hands);
                continue;
            }
            close(g, static_cast<int>(hands));
        }
    }
    r.finished = r.games[2].closed;
    // A closed game whose settlement has no winner adds its zero net to computerNet.
    for (const HollywoodGame& game : r.games) {
        if (!game.closed) continue;
        if (game.settlement.winner == winnerHuman)
            r.humanNet += game.settlement.netWinnings;
        else
            r.computerNet += game.settlement.netWinnings;
    }
    // Equal sums leave the winner as none and the difference at 0.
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
    // A negative net prints 000, and a larger one keeps its last three digits: 7 gives 007, 1234
    // gives 234.
    std::snprintf(text, sizeof text, "%03d", net < 0 ? 0 : net % 1000);
    return text;
}

}  // namespace corvale::engine
