/*
 * Checks the engine's scoring functions against tables worked out by hand. The tables cover the
 * outcome of one hand, the knock value for each game type, the text of a hand record, the
 * settlement of a finished game, the three-game Hollywood tally and the three-digit net winnings
 * text. Each table row carries its own name, which is streamed into every failed expectation so
 * the broken row can be found. The records helper builds the running totals, and the tests pass
 * each side's last running total beside it as that side's game total.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scoring.h"

using namespace corvale::engine;

namespace {

// One row of the hand table: the h and c values, which side knocked, the multiplier, and every
// HandResult field the row expects from scoreHand.
struct HandCase {
    const char* name;
    int h, c;
    bool humanKnocked, computerKnocked;
    int multiplier;
    int humanScore, computerScore, humanBonus, computerBonus;
    int winner;
    // Compared as a plain number; the rows pin 60, 70, 80 and 100.
    int remark;
    // True only in the row where the computer knocked and both values came out equal; there the
    // human gets the 25 bonus.
    bool computerUndercut;
};

TEST(HandScore, KnockGinAndUndercutCases) {
    // Traced through the rows: a winning knock scores the difference (12 - 4 = 8). An undercut or
    // equal count gives the other side the difference plus 25, so 7 against 5 gives 2 and 25. Gin
    // scores the opponent's value plus 25, even when both are 0. A multiplier of 2 doubles score
    // and bonus alike, so 7 against 5 gives 4 and 50.
    const HandCase cases[] = {
        {"human knocks and wins", 4, 12, true, false, 1, 8, 0, 0, 0, winnerHuman, 70, false},
        {"human knocks, undercut", 7, 5, true, false, 1, 0, 2, 0, 25, winnerComputer, 100, false},
        {"human knocks, equal", 6, 6, true, false, 1, 0, 0, 0, 25, winnerComputer, 100, false},
        {"computer knocks, human equals after layoffs", 8, 8, false, true, 1, 0, 0, 25, 0,
         winnerHuman, 80, true},
        {"computer knocks and wins", 20, 3, false, true, 1, 0, 17, 0, 0, winnerComputer, 60, false},
        {"human gin against gin", 0, 0, true, false, 1, 0, 0, 25, 0, winnerHuman, 70, false},
        {"human gin", 0, 30, true, false, 1, 30, 0, 25, 0, winnerHuman, 70, false},
        {"computer gin", 15, 0, false, true, 1, 0, 15, 0, 25, winnerComputer, 60, false},
        {"computer gin against gin", 0, 0, false, true, 1, 0, 0, 0, 25, winnerComputer, 60, false},
        {"spade doubles everything", 7, 5, true, false, 2, 0, 4, 0, 50, winnerComputer, 100, false},
        {"spade doubles gin", 0, 12, true, false, 2, 24, 0, 50, 0, winnerHuman, 70, false},
    };
    // Default options in every row; only the multiplier passed to scoreHand changes.
    const GameOptions options;
    for (const HandCase& c : cases) {
        const HandResult r =
            scoreHand(c.h, c.c, c.humanKnocked, c.computerKnocked, c.multiplier, options);
        EXPECT_EQ(r.humanHandScore, c.humanScore) << c.name;
        EXPECT_EQ(r.computerHandScore, c.computerScore) << c.name;
        EXPECT_EQ(r.humanHandBonus, c.humanBonus) << c.name;
        EXPECT_EQ(r.computerHandBonus, c.computerBonus) << c.name;
        EXPECT_EQ(r.handWinner, c.winner) << c.name;
        // Exactly one box goes to one side in every hand, even in the equal and gin-against-gin
        // rows where one side's score is 0.
        EXPECT_EQ(r.humanBoxWon + r.computerBoxWon, 1) << c.name;
        EXPECT_EQ(r.humanBoxWon, c.winner == winnerHuman ? 1 : 0) << c.name;
        EXPECT_EQ(r.remark, c.remark) << c.name;
        EXPECT_EQ(r.computerUndercut, c.computerUndercut) << c.name;
    }
}

// Type 1 gives 10 for both ranks tried. For types 2 and 3 the ranks 7, 10, 11 and 13 give the
// smaller of the rank and 10, while rank 1 gives 0 under type 2 and 1 under type 3.
TEST(HandScore, KnockValueByGameType) {
    struct Case {
        int type, rank, value;
    };
    for (const Case c : {Case{1, 1, 10}, Case{1, 5, 10}, Case{2, 1, 0}, Case{3, 1, 1},
                         Case{2, 7, 7}, Case{3, 13, 10}, Case{2, 11, 10}, Case{3, 10, 10}})
        EXPECT_EQ(knockValueFor(c.type, c.rank), c.value) << c.type << " " << c.rank;
}

// Each number is right-aligned in three places and the two are joined by " -", so 133 fills its
// field and 8 gets two leading blanks.
TEST(HandScore, RecordTextIsTwoRightAlignedFields) {
    EXPECT_EQ(handRecordText({8, 8}), "  8 -  8");
    EXPECT_EQ(handRecordText({25, 133}), " 25 -133");
    EXPECT_EQ(handRecordText({0, 0}), "  0 -  0");
}

// Turns per-hand points into records of points and running total: {30, 0, 25} gives {30, 30}, {0,
// 30}, {25, 55}.
std::vector<HandRecord> records(std::initializer_list<int> points) {
    std::vector<HandRecord> out;
    int total = 0;
    for (int p : points) out.push_back({p, total += p});
    return out;
}

// Boxes are the hands with nonzero points: six for the human (30, 25, 20, 30, 25, 30) and two for
// the computer. So the human has 160 + 6 × 25 + 150 game bonus = 460 and the computer 45 + 2 × 25
// = 95. The net is 460 - 95 = 365, and here minusLow equals the computer's total.
TEST(GameSettle, StandardWinWithBoxes) {
    // 160 to 45, six hands to two.
    const auto human = records({30, 0, 25, 20, 0, 30, 25, 30});
    const auto computer = records({0, 20, 0, 0, 25, 0, 0, 0});
    const Settlement s = settleGame(human, computer, 160, 45, winnerHuman, GameOptions{});
    EXPECT_EQ(s.human.boxes, 6);
    EXPECT_EQ(s.computer.boxes, 2);
    EXPECT_EQ(s.human.totalScore, 160 + 150 + 150);
    EXPECT_EQ(s.human.skunkBonus, 0);
    EXPECT_EQ(s.computer.totalScore, 95);
    EXPECT_EQ(s.minusLow, 95);
    EXPECT_EQ(s.netWinnings, 365);
}

TEST(GameSettle, SkunkBonusOrDoubling) {
    const auto human = records({60, 50, 45});
    const auto computer = records({0, 0, 0});
    GameOptions o;
    // The computer has no box and there is no doubling, so the human has 155 + 3 × 25 + 150 skunk
    // + 150 game = 530. All of it is net, since the computer ends at 0.
    Settlement s = settleGame(human, computer, 155, 0, winnerHuman, o);
    EXPECT_EQ(s.human.skunkBonus, 150);
    EXPECT_EQ(s.human.totalScore, 155 + 75 + 150 + 150);
    EXPECT_EQ(s.netWinnings, 530);

    // With doubling, the skunk cell holds 155 + 75 + 150 = 380 and only the total doubles, to 760;
    // no separate 150 skunk is added.
    o.doubleOnSkunk = true;
    s = settleGame(human, computer, 155, 0, winnerHuman, o);
    EXPECT_EQ(s.human.skunkBonus, 155 + 75 + 150);  // the column shows the undoubled total
    EXPECT_EQ(s.human.totalScore, 2 * (155 + 75 + 150));
    EXPECT_EQ(s.computer.totalScore, 0);
}

// With winnerNone neither side gets the 150 game bonus, and equal totals leave a net of 0.
TEST(GameSettle, TieHasNoGameBonusAndNoNet) {
    const auto human = records({80, 0});
    const auto computer = records({0, 80});
    const Settlement s = settleGame(human, computer, 80, 80, winnerNone, GameOptions{});
    EXPECT_EQ(s.human.gameBonus + s.computer.gameBonus, 0);
    EXPECT_EQ(s.netWinnings, 0);
}

// The skunk goes to the side whose opponent won no box; with no box on either
// side the computer takes it. With doubleOnSkunk the skunk cell shows the
// undoubled total and that total doubles. Game totals 160 to 40, the human
// wins; box 25, game bonus 150, skunk bonus 150.
TEST(GameSettle, SkunkGoesToTheSideWhoseOpponentWonNoBox) {
    // The box counts go straight to settleTotals, so each row chooses who is boxless without
    // building hand records.
    struct Case {
        const char* name;
        int humanBoxes, computerBoxes;
        bool doubling;
        int humanSkunk, computerSkunk, humanTotal, computerTotal;
    };
    // Doubled rows traced: human boxless gives a computer skunk cell of 40 + 75 = 115 and a total
    // of 230; nobody boxed gives 40 and 80; computer boxless gives a human cell of 160 + 100 + 150
    // = 410 and 820. The side without the skunk keeps its undoubled total.
    const Case cases[] = {
        {"computer boxless", 4, 0, false, 150, 0, 160 + 100 + 150 + 150, 40},
        {"human boxless", 0, 3, false, 0, 150, 160 + 150, 40 + 75 + 150},
        {"nobody has a box", 0, 0, false, 0, 150, 160 + 150, 40 + 150},
        {"both have boxes", 2, 2, false, 0, 0, 160 + 50 + 150, 40 + 50},
        {"computer boxless, doubled", 4, 0, true, 410, 0, 820, 40},
        {"human boxless, doubled", 0, 3, true, 0, 115, 160 + 150, 230},
        {"nobody has a box, doubled", 0, 0, true, 0, 40, 160 + 150, 80},
        {"both have boxes, doubled", 2, 2, true, 0, 0, 160 + 50 + 150, 40 + 50},
    };
    for (const Case& c : cases) {
        GameOptions o;
        o.doubleOnSkunk = c.doubling;
        const Settlement s = settleTotals(160, 40, c.humanBoxes, c.computerBoxes, winnerHuman, o);
        EXPECT_EQ(s.human.skunkBonus, c.humanSkunk) << c.name;
        EXPECT_EQ(s.computer.skunkBonus, c.computerSkunk) << c.name;
        EXPECT_EQ(s.human.totalScore, c.humanTotal) << c.name;
        EXPECT_EQ(s.computer.totalScore, c.computerTotal) << c.name;
        // The computer is the lower side in every row, so minusLow is its total and the net is the
        // plain difference.
        EXPECT_EQ(s.minusLow, c.computerTotal) << c.name;
        EXPECT_EQ(s.netWinnings, c.humanTotal - c.computerTotal) << c.name;
    }
}

// A win counts into as many games as its place among that side's wins. The first counts into game
// 1, the second into games 1 and 2, the third into games 1 to 3, giving 60, 50 and 30. No game
// reaches 100, so the match is not finished.
TEST(Hollywood, WinsCountIntoGamesByTheirOrder) {
    GameOptions o;
    o.gameScoreValue = 100;
    // Human wins hands 1, 2, 3: 10 + 20 + 30.
    const std::vector<int> human = {10, 20, 30};
    const std::vector<int> computer = {0, 0, 0};
    const HollywoodResult r = hollywoodSettle(human, computer, o);
    EXPECT_EQ(r.games[0].humanTotal, 60);
    EXPECT_EQ(r.games[1].humanTotal, 50);
    EXPECT_EQ(r.games[2].humanTotal, 30);
    EXPECT_FALSE(r.finished);
    // Equal hands go to the computer.
    const HollywoodResult tie = hollywoodSettle(std::vector<int>{5}, std::vector<int>{5}, o);
    EXPECT_EQ(tie.games[0].computerTotal, 5);
    EXPECT_EQ(tie.games[0].computerBoxes, 1);
}

// Game 1 closes on the human's 100. The computer's 10 then lands in game 2 only and its 20 in
// games 2 and 3, giving 30 and 20, while game 1 keeps a computer total of 0.
TEST(Hollywood, ClosedGameSendsFirstWinsOnward) {
    GameOptions o;
    o.gameScoreValue = 100;
    // Human closes game 1 at once; the computer's first win then counts as
    // its second (games 2 and 3? no: 2 only), its next in game 3 too.
    const std::vector<int> human = {100, 0, 0};
    const std::vector<int> computer = {0, 10, 20};
    const HollywoodResult r = hollywoodSettle(human, computer, o);
    EXPECT_TRUE(r.games[0].closed);
    EXPECT_EQ(r.games[0].computerTotal, 0);
    EXPECT_EQ(r.games[1].humanTotal, 0);
    EXPECT_EQ(r.games[1].computerTotal, 30);
    EXPECT_EQ(r.games[2].computerTotal, 20);
}

// A hand won with no points uses up a win but is no box: the other side
// still skunks that game.
TEST(Hollywood, AWinWithoutPointsIsNoBox) {
    // Hand 1 ties at 0 and goes to the computer as a win worth nothing. Hand 2 is the human's
    // first win and closes game 1 at once. The net is 100 + 25 box + 150 skunk + 150 game = 425.
    GameOptions o;
    o.gameScoreValue = 100;
    const std::vector<int> human = {0, 100};
    const std::vector<int> computer = {0, 0};
    const HollywoodResult r = hollywoodSettle(human, computer, o);
    const HollywoodGame& game1 = r.games[0];
    ASSERT_TRUE(game1.closed);
    EXPECT_EQ(game1.computerBoxes, 0);
    EXPECT_TRUE(game1.computerEntries.empty());
    // The single entry matches hand 2's 100 points, with 100 as the game's total so far.
    EXPECT_EQ(game1.humanEntries, (std::vector<HollywoodEntry>{{2, 100, 100}}));
    EXPECT_EQ(game1.settlement.human.skunkBonus, 150);
    EXPECT_EQ(game1.settlement.netWinnings, 100 + 25 + 150 + 150);
    // The computer's tied first hand was its first win: its next counts in game 2.
    const HollywoodResult more =
        hollywoodSettle(std::vector<int>{0, 100, 0}, std::vector<int>{0, 0, 30}, o);
    EXPECT_EQ(more.games[1].computerTotal, 30);
    EXPECT_EQ(more.games[1].computerEntries, (std::vector<HollywoodEntry>{{3, 30, 30}}));
}

// Every hand closes the game it opens, so games 1 and 2 settle at 425 each. doubleThirdGame
// doubles the third to 850, making the difference 425 + 425 + 850 = 1700.
TEST(Hollywood, ThreeGamesSettleAndDoubleTheThird) {
    GameOptions o;
    o.gameScoreValue = 100;
    o.doubleThirdGame = true;
    const std::vector<int> human = {100, 100, 100};
    const std::vector<int> computer = {0, 0, 0};
    const HollywoodResult r = hollywoodSettle(human, computer, o);
    ASSERT_TRUE(r.finished);
    for (int g = 0; g < 3; ++g) EXPECT_TRUE(r.games[g].closed) << g;
    // Each hand closes the game it opens: hand 1 game 1, hand 2 (the second
    // win) game 2, hand 3 game 3. Each: 100 + box 25 + skunk 150 + game 150.
    EXPECT_EQ(r.games[0].closedAfterHand, 1);
    EXPECT_EQ(r.games[1].closedAfterHand, 2);
    EXPECT_EQ(r.games[0].settlement.netWinnings, 425);
    EXPECT_EQ(r.games[1].settlement.netWinnings, 425);
    EXPECT_EQ(r.games[2].settlement.netWinnings, 850);  // doubled
    EXPECT_EQ(r.winner, winnerHuman);
    EXPECT_EQ(r.difference, 1700);
    EXPECT_EQ(hollywoodResultText(r, "Pat", "Rex"), "Pat wins this Game with a Net Score of 1700");
    // A default-constructed result yields the draw sentence.
    HollywoodResult draw;
    EXPECT_EQ(hollywoodResultText(draw, "Pat", "Rex"),
              "Both players score the same Net Score, the game is a draw.");
}

// With the fourth argument true, a single 10-point hand is enough to finish the match and name the
// human the winner.
TEST(Hollywood, HandLimitClosesOpenGames) {
    const std::vector<int> human = {10};
    const std::vector<int> computer = {0};
    const HollywoodResult r = hollywoodSettle(human, computer, GameOptions{}, true);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.winner, winnerHuman);
}

// Zero-padded to three digits: 45 becomes 045.
TEST(NetWinnings, ThreeDigits) {
    EXPECT_EQ(netWinningsText(0), "000");
    EXPECT_EQ(netWinningsText(45), "045");
    EXPECT_EQ(netWinningsText(365), "365");
}

}  // namespace
