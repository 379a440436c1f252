// Hollywood games built from the hand list.
#include <gtest/gtest.h>

#include "records/scorePadHollywood.h"

using namespace corvale::records;

namespace {

struct Hands {
    QStringList player, opponent;
    int pt = 0, ot = 0;
    void add(int p, int o) {
        pt += p;
        ot += o;
        player << QStringLiteral("%1 -%2").arg(p, 3).arg(p, 3);
        opponent << QStringLiteral("%1 -%2").arg(o, 3).arg(o, 3);
    }
};

HollywoodSet build(const Hands& h, PadRules rules = {}) {
    return buildHollywoodSet(h.player, h.opponent, h.player.size(), rules, QStringLiteral("Ann"),
                             QStringLiteral("The Boss"));
}

}  // namespace

TEST(HollywoodColumns, FirstWinCountsInGameOneSecondInGamesOneAndTwo) {
    Hands h;
    h.add(25, 0);
    HollywoodSet set = build(h);
    EXPECT_EQ(set.games[0].entries[hollyPlayer], QStringList{QStringLiteral(" 25 - 25")});
    EXPECT_TRUE(set.games[1].entries[hollyPlayer].isEmpty());
    h.add(30, 0);
    set = build(h);
    EXPECT_EQ(set.games[0].totals[hollyPlayer], 55);
    EXPECT_EQ(set.games[1].totals[hollyPlayer], 30);
    EXPECT_EQ(set.games[0].entries[hollyPlayer].last(), QStringLiteral(" 30 - 55"));
    EXPECT_EQ(set.games[1].entries[hollyPlayer].last(), QStringLiteral(" 30 - 30"));
    EXPECT_EQ(set.games[2].totals[hollyPlayer], 0);
    h.add(10, 0);
    set = build(h);
    EXPECT_EQ(set.games[2].totals[hollyPlayer], 10);
}

TEST(HollywoodColumns, EqualPointsCountForTheOpponent) {
    Hands h;
    h.add(0, 0);
    h.add(20, 0);
    const HollywoodSet set = build(h);
    // The opponent's tied hand used up its first win without an entry.
    EXPECT_TRUE(set.games[0].entries[hollyOpponent].isEmpty());
    EXPECT_EQ(set.games[0].totals[hollyPlayer], 20);
    EXPECT_EQ(set.games[1].totals[hollyPlayer], 0);
}

TEST(HollywoodColumns, GameOneClosingBeforeTheOpponentWinsMovesItsFirstWinToGameTwo) {
    Hands h;
    h.add(100, 0);
    h.add(60, 0);  // game 1: 160 closes; game 2: 60
    HollywoodSet set = build(h);
    ASSERT_TRUE(set.games[0].closed);
    EXPECT_EQ(set.games[0].box.playerCells[rowSkunkBonus], QStringLiteral("150"));
    h.add(0, 40);  // the opponent's first win: game 2 only
    set = build(h);
    EXPECT_EQ(set.games[0].totals[hollyOpponent], 0);
    EXPECT_EQ(set.games[1].totals[hollyOpponent], 40);
    EXPECT_EQ(set.games[2].totals[hollyOpponent], 0);
    h.add(0, 15);  // its next win: games 2 and 3
    set = build(h);
    EXPECT_EQ(set.games[1].totals[hollyOpponent], 55);
    EXPECT_EQ(set.games[2].totals[hollyOpponent], 15);
}

TEST(HollywoodSetDecision, WinnerTextGameLineAndDoubledThirdGame) {
    Hands h;
    h.add(150, 0);  // g1 150: closes
    h.add(150, 0);  // g2 150: closes
    h.add(150, 0);  // g3 150: closes
    PadRules rules;
    HollywoodSet set = build(h, rules);
    ASSERT_TRUE(set.decided);
    // Each game: 150 + 25 box + 150 skunk + 150 game bonus against 0.
    EXPECT_EQ(set.games[0].result[hollyPlayer], 475);
    EXPECT_EQ(set.net, 3 * 475);
    EXPECT_TRUE(set.playerWon);
    EXPECT_EQ(set.winnerText, QStringLiteral("Ann wins this Game with a Net Score of 1425"));
    EXPECT_EQ(set.gameLinePlayer, QStringLiteral("1425"));
    EXPECT_EQ(set.gameLineOpponent, QStringLiteral("000"));

    rules.doubleThirdGame = true;
    set = build(h, rules);
    EXPECT_EQ(set.games[2].box.playerCells[rowNetWinnings], QStringLiteral("950"));
    EXPECT_EQ(set.net, 4 * 475);
}

TEST(HollywoodSetDecision, EqualSumsAreADrawWithoutGameLine) {
    Hands h;
    h.add(0, 150);  // game 1 to the opponent: 150 + 25 + 150 + 150 = 475
    h.add(0, 0);    // a tie counts for the opponent: its second win, no entry
    h.add(0, 90);   // third win: games 2 and 3
    h.add(30, 0);   // the player's first win after game 1 closed: game 2 only
    h.add(150, 0);  // games 2 (180) and 3 (150) close together
    const HollywoodSet set = build(h);
    ASSERT_TRUE(set.decided);
    EXPECT_EQ(set.games[1].result[hollyPlayer], 380 - 115);
    EXPECT_EQ(set.games[2].result[hollyPlayer], 325 - 115);
    EXPECT_TRUE(set.draw);
    EXPECT_EQ(set.winnerText,
              QStringLiteral("Both players score the same Net Score, the game is a draw."));
    EXPECT_TRUE(set.gameLinePlayer.isEmpty());
    EXPECT_TRUE(set.gameLineOpponent.isEmpty());
    // Game 3's box sits three lines below its one entry per side.
    EXPECT_EQ(set.games[2].boxPlace.page, 0);
    EXPECT_EQ(set.games[2].boxPlace.line, 4);
    EXPECT_EQ(hollywoodWinnerLine(set, 0), set.winnerText);
    EXPECT_TRUE(hollywoodWinnerLine(set, 1).isEmpty());
}

TEST(HollywoodPages, BoxPlacesAndContinuationLine) {
    EXPECT_EQ(hollywoodBoxPlace(13).line, 16);
    EXPECT_EQ(hollywoodBoxPlace(13).page, 0);
    EXPECT_EQ(hollywoodBoxPlace(14).page, 1);  // row 17: line 3 of the next page
    EXPECT_EQ(hollywoodBoxPlace(14).line, 3);
    EXPECT_EQ(hollywoodBoxPlace(21).page, 1);
    EXPECT_EQ(hollywoodBoxPlace(21).line, 4);

    Hands h;
    for (int i = 0; i < 16; ++i) h.add(10, 0);  // g1 closes at 150 with 15 entries
    for (int i = 0; i < 40; ++i) h.add(10, 0);  // the set is decided at hand 17
    const HollywoodSet set = build(h);
    ASSERT_TRUE(set.decided);
    EXPECT_EQ(set.games[0].entries[hollyPlayer].size(), 15);
    EXPECT_EQ(set.games[0].boxPlace.page, 1);
    const int last = set.games[2].boxPlace.page;
    ASSERT_GT(last, 0);
    EXPECT_TRUE(hollywoodWinnerLine(set, 0).endsWith(QStringLiteral("  [See next Page.]")));
    EXPECT_EQ(hollywoodWinnerLine(set, last), set.winnerText);
    const HollywoodPage page = hollywoodHandsPage(set, 0);
    // Each game's column stops at its closing entry, the fifteenth.
    for (int k = 0; k < hollywoodGames; ++k)
        EXPECT_EQ(page[14].cells[k][hollyPlayer], QStringLiteral(" 10 - 150"));
    EXPECT_FALSE(page[15].visible);
}
