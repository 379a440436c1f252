#pragma once

// Hand points, game settlement (standard and Hollywood) and the texts the
// score records keep.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/gameOptions.h"
#include "engine/gameState.h"

namespace corvale::engine {

// Largest deadwood a side may knock with this hand (0: gin only).
int knockValueFor(int gameType, int upcardRank);

struct HandResult {
    int humanHandScore = 0;
    int computerHandScore = 0;
    int humanHandBonus = 0;
    int computerHandBonus = 0;
    int humanBoxWon = 0;  // 1 when the human wins the box of this hand
    int computerBoxWon = 0;
    int handWinner = winnerNone;
    bool computerUndercut = false;  // the computer knocked and was undercut
    int remark = 0;                 // 60, 70, 80, 100 or 0
};

// Points of a confirmed hand from the final deadwoods H and C.
HandResult scoreHand(int humanDeadwood, int computerDeadwood, bool humanKnocked,
                     bool computerKnocked, int multiplier, const GameOptions& options);

// The stored text of a hand: (points) and (total) as right-aligned
// three-character fields joined by " -".
std::string handRecordText(const HandRecord& record);

struct SettlementSide {
    int gameScore = 0;
    int boxes = 0;
    int boxBonus = 0;
    int skunkBonus = 0;  // with doubleOnSkunk: the undoubled total of the skunking side
    int gameBonus = 0;
    int totalScore = 0;
};

struct Settlement {
    SettlementSide human;
    SettlementSide computer;
    int winner = winnerNone;  // 2 human, 1 computer, 0 tie
    int minusLow = 0;         // the loser's total score
    int netWinnings = 0;      // winner's total - loser's total
};

// Settles one game from its totals and boxes: box bonus, skunk bonus (to the
// side whose opponent won no box; with no box on either side, to the
// computer), game bonus to `winner`, doubling on a skunk, net winnings. The
// score pads format this; they do not settle again.
Settlement settleTotals(int humanTotal, int computerTotal, int humanBoxes, int computerBoxes,
                        int winner, const GameOptions& options);

// Settles one standard game. Boxes come from the hand records (the larger
// points of a hand win its box; equal hands none).
Settlement settleGame(std::span<const HandRecord> human, std::span<const HandRecord> computer,
                      int humanGameTotal, int computerGameTotal, int winner,
                      const GameOptions& options);

// One hand that scored in a Hollywood game: its number (1-based), its points
// and the side's running total in that game.
struct HollywoodEntry {
    int hand = 0;
    int points = 0;
    int total = 0;
    bool operator==(const HollywoodEntry&) const = default;
};

// Hollywood: three games scored at once from the same hands.
struct HollywoodGame {
    int humanTotal = 0;
    int computerTotal = 0;
    int humanBoxes = 0;  // hands that scored in this game (points above 0)
    int computerBoxes = 0;
    std::vector<HollywoodEntry> humanEntries;  // one per box, in order
    std::vector<HollywoodEntry> computerEntries;
    bool closed = false;
    int closedAfterHand = 0;  // hand number that closed it
    Settlement settlement;    // valid once closed (net doubled for game 3 with doubleThirdGame)
};

struct HollywoodResult {
    std::array<HollywoodGame, 3> games;
    bool finished = false;  // game 3 closed: the whole Hollywood game is over
    int humanNet = 0;       // sums of the three net winnings
    int computerNet = 0;
    int winner = winnerNone;  // by the larger sum; 0 on equal sums
    int difference = 0;
};

// Works the three games out from the hand points (score plus bonus) of each
// hand. `forceClose` closes every open game (the hand limit was reached).
HollywoodResult hollywoodSettle(std::span<const int> humanPoints,
                                std::span<const int> computerPoints, const GameOptions& options,
                                bool forceClose = false);

// The Hollywood pad's closing line.
std::string hollywoodResultText(const HollywoodResult& result, const std::string& playerName,
                                const std::string& opponentName);

// Net winnings as the score file keeps them: three digits, "000" for the loser.
std::string netWinningsText(int net);

}  // namespace corvale::engine
