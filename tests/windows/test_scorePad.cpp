// The standard pad's page layout, final score box and settlement.
#include <gtest/gtest.h>

#include "records/scorePad.h"

using namespace corvale::records;

namespace {

// Points and running total each right-aligned to width 3 and joined by " -": 25 and 140 give " 25
// -140". A total over 999 makes the line wider.
QString handLine(int points, int total) {
    return QStringLiteral("%1 -%2").arg(points, 3).arg(total, 3);
}

// Builds both sides' hand lines from the points each hand gave each side.
struct Hands {
    QStringList player, opponent;
    int playerTotal = 0, opponentTotal = 0;
    // Totals grow before formatting, so each line shows the running total after that hand.
    void add(int p, int o) {
        playerTotal += p;
        opponentTotal += o;
        player << handLine(p, playerTotal);
        opponent << handLine(o, opponentTotal);
    }
    int count() const { return player.size(); }
};

}  // namespace

// The points come from the first three characters and the total from the last three; an empty line
// reads as 0 points. format000 pads to three digits, leaves wider numbers whole, and puts a minus
// sign in front of the padded digits.
TEST(ScorePadLines, HandLineFieldsAreFirstAndLastThreeCharacters) {
    EXPECT_EQ(handLine(25, 140), QStringLiteral(" 25 -140"));
    EXPECT_EQ(padLinePoints(QStringLiteral(" 25 -140")), 25);
    EXPECT_EQ(padLineTotal(QStringLiteral(" 25 -140")), 140);
    EXPECT_EQ(padLinePoints(QString()), 0);
    EXPECT_EQ(format000(5), QStringLiteral("005"));
    EXPECT_EQ(format000(365), QStringLiteral("365"));
    EXPECT_EQ(format000(1234), QStringLiteral("1234"));
    EXPECT_EQ(format000(-65), QStringLiteral("-065"));
}

TEST(ScorePadPlacement, BoxGoesBelowTheLastHandOrOpensTheNextPage) {
    struct Case {
        int hands, page, line;
    } cases[] = {
        {25, 1, 5},                             // sixth line of page 2, right after hand 25
        {14, 1, 0},                             // 14 mod 20 > 13: top of page 2
        {13, 0, 13},                            // still fits on page 1
        {20, 1, 0},   {1, 0, 1}, {119, 5, 13},  // no seventh page: foot of the last page
        {120, 5, 13},
    };
    for (const Case& c : cases) {
        const BoxPlace place = standardResultsPlace(c.hands);
        EXPECT_EQ(place.page, c.page) << c.hands;
        EXPECT_EQ(place.line, c.line) << c.hands;
    }
    EXPECT_EQ(resultsOnPageText(2), QStringLiteral("Results on Page 2"));
}

// Boxes are hands won: 6 × 25 = 150 for the player and 2 × 25 = 50 for the opponent. The winner
// also gets a 150 game bonus, and there is no skunk because the opponent scored. Net = 460 − 95 =
// 365, shown only in the winner's column.
TEST(ScorePadSettlement, PlayerWinsWithBoxesGameBonusAndNoSkunk) {
    // 160 to 45 with 6 boxes to 2 under the default values.
    Hands h;
    for (int points : {30, 20, 25, 25, 30, 30}) h.add(points, 0);
    h.add(0, 20);
    h.add(0, 25);
    ASSERT_EQ(h.playerTotal, 160);
    ASSERT_EQ(h.opponentTotal, 45);
    const GameSettlement s = settleStandardGame(h.player, h.opponent, h.count(), padPlayerWon, {});
    EXPECT_EQ(s.playerBoxes, 6);
    EXPECT_EQ(s.opponentBoxes, 2);
    EXPECT_EQ(s.playerTotal, 160 + 150 + 150);
    EXPECT_EQ(s.opponentTotal, 45 + 50);
    EXPECT_EQ(s.netWinnings, 365);
    EXPECT_EQ(s.playerCells[rowSkunkBonus], QStringLiteral("0"));
    EXPECT_EQ(s.playerCells[rowMinusLow], QStringLiteral("- 95"));
    EXPECT_EQ(s.playerCells[rowNetWinnings], QStringLiteral("365"));
    EXPECT_TRUE(s.opponentCells[rowMinusLow].isEmpty());
    EXPECT_TRUE(s.opponentCells[rowNetWinnings].isEmpty());
    EXPECT_EQ(s.gameLinePlayer, QStringLiteral("365"));
    EXPECT_EQ(s.gameLineOpponent, QStringLiteral("000"));
}

// 155 points + 2 boxes (50) + game bonus 150 + skunk 150 = 505. With doubleOnSkunk the skunk cell
// shows the undoubled 355 and the total becomes 710.
TEST(ScorePadSettlement, SkunkBonusAndDoubling) {
    Hands h;
    h.add(80, 0);
    h.add(75, 0);
    PadRules rules;
    GameSettlement s = settleStandardGame(h.player, h.opponent, h.count(), padPlayerWon, rules);
    EXPECT_EQ(s.playerCells[rowSkunkBonus], QStringLiteral("150"));
    EXPECT_EQ(s.playerTotal, 155 + 50 + 150 + 150);
    EXPECT_EQ(s.opponentTotal, 0);

    rules.doubleOnSkunk = true;
    s = settleStandardGame(h.player, h.opponent, h.count(), padPlayerWon, rules);
    const int undoubled = 155 + 50 + 150;
    EXPECT_EQ(s.playerCells[rowSkunkBonus], QString::number(undoubled));
    EXPECT_EQ(s.playerTotal, undoubled * 2);
    EXPECT_EQ(s.opponentCells[rowSkunkBonus], QStringLiteral("0"));
    EXPECT_EQ(s.netWinnings, undoubled * 2);

    // The opponent skunks the player.
    Hands o;
    o.add(0, 90);
    o.add(0, 70);
    s = settleStandardGame(o.player, o.opponent, o.count(), padOpponentWon, rules);
    // The opponent's 160 + 50 + 150 = 360, doubled to 720; the loser's game line reads "000".
    EXPECT_EQ(s.opponentTotal, (160 + 50 + 150) * 2);
    EXPECT_EQ(s.playerCells[rowNetWinnings], QString());
    EXPECT_EQ(s.gameLinePlayer, QStringLiteral("000"));
    EXPECT_EQ(s.gameLineOpponent, format000(s.opponentTotal));
}

// With every count zero and the flag false, the skunk goes to the opponent's column.
TEST(ScorePadSettlement, NoBoxOnEitherSideGivesTheSkunkToTheOpponent) {
    const GameSettlement s = settleBox(0, 0, 0, 0, false, PadRules{});
    EXPECT_EQ(s.opponentCells[rowSkunkBonus], QStringLiteral("150"));
    EXPECT_EQ(s.playerCells[rowSkunkBonus], QStringLiteral("0"));
}

TEST(ScorePadSettlement, CountsEveryHandOfALongGame) {
    Hands h;
    // Every fifth hand (five) goes to the opponent, so the player gets 20 boxes and 120 points,
    // including hands past the first page.
    for (int i = 0; i < 25; ++i) i % 5 == 0 ? h.add(0, 5) : h.add(6, 0);
    const GameSettlement s = settleStandardGame(h.player, h.opponent, 25, padPlayerWon, {});
    EXPECT_EQ(s.playerBoxes, 20);
    EXPECT_EQ(s.opponentBoxes, 5);
    EXPECT_EQ(s.playerCells[rowGameScore], QString::number(h.playerTotal));
    EXPECT_EQ(minusLowHeading(QStringLiteral("The Boss")), QStringLiteral("Minus The Boss's"));
}

TEST(ScorePadPages, HandsPageShowsTwentyHandsAndHidesTheRest) {
    Hands h;
    for (int i = 0; i < 25; ++i) h.add(i, 0);
    // Page 1 shows hands 21 to 25 in rows 0 to 4. The page line reads " 20 -- 210" because hand 21
    // gave 20 points and the total is 0 + 1 + … + 20 = 210.
    PadPage page = standardHandsPage(h.player, h.opponent, 25, 1);
    EXPECT_TRUE(page[4].visible);
    EXPECT_FALSE(page[5].visible);
    EXPECT_EQ(page[0].number, QStringLiteral("Hand# 21"));
    EXPECT_EQ(page[0].player, QStringLiteral(" 20 -- 210"));
    EXPECT_EQ(page[0].opponent, QStringLiteral("  0 --   0"));
}

TEST(ScorePadPages, GamesPageTotalsFollowTheLastGame) {
    const QStringList player{QStringLiteral("365"), QStringLiteral("000"), QStringLiteral("120")};
    const QStringList opponent{QStringLiteral("000"), QStringLiteral("045"), QStringLiteral("000")};
    PadTotals totals;
    PadPage page = gamesPage(player, opponent, 3, 0, QStringLiteral("Game# "), &totals);
    EXPECT_EQ(page[1].number, QStringLiteral("Game# 2"));
    EXPECT_EQ(page[1].opponent, QStringLiteral("045"));
    EXPECT_FALSE(page[3].visible);
    EXPECT_TRUE(totals.visible);
    EXPECT_EQ(totals.line, 2);
    EXPECT_EQ(totals.player, 485);
    EXPECT_EQ(totals.opponent, 45);
    // Page 1 holds none of the three games, so no totals line shows there.
    gamesPage(player, opponent, 3, 1, QStringLiteral("Game# "), &totals);
    EXPECT_FALSE(totals.visible);
}

// A hostile score file: 120 entries of nine digits each still add up.
TEST(ScorePadPages, TotalsOfHugeEntriesDoNotOverflow) {
    // 120 × 999,999,999 is about 1.2 × 10¹¹, beyond a 32-bit int, so the sums must be 64-bit; the
    // ":0" after each number does not stop it from counting.
    const QStringList player(120, QStringLiteral("999999999:0"));
    const QStringList opponent(120, QStringLiteral("-999999999"));
    EXPECT_EQ(columnSum(player, 120), 120LL * 999999999);
    PadTotals totals;
    // Page 5 holds entries 101 to 120, the last, so the totals show there.
    gamesPage(player, opponent, 120, 5, QStringLiteral("Match:"), &totals);
    ASSERT_TRUE(totals.visible);
    EXPECT_EQ(totals.player, 120LL * 999999999);
    EXPECT_EQ(totals.opponent, -120LL * 999999999);
}

TEST(ScorePadTexts, NoticesAndCaptions) {
    // The notices come as numbered lines; the captions end with a space.
    EXPECT_EQ(maxGamesNotice(120).first(), QStringLiteral("1. 120 games have been played. "));
    EXPECT_EQ(maxMatchesNotice(120).at(2),
              QStringLiteral("3. Matchs will be renewed so that new matches can be recorded."));
    EXPECT_EQ(padGameTypeCaption(3), QStringLiteral("Oklahoma (ace = one) "));
    EXPECT_EQ(padGameTypeCaption(1), QStringLiteral("Standard Gin "));
}
