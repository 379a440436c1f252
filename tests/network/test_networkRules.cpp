// The rules on the wire, the score check texts, who deals, and laid-out hands
// between the engine and the layout message.

#include <gtest/gtest.h>

#include "engine/effects.h"
#include "network/networkRules.h"
#include "network/passedLayout.h"
#include "network/transport.h"

namespace corvale::network {
namespace {

TEST(NetworkRules, GameFlagsOfTheRulesInForce) {
    engine::GameOptions o;  // type 1, nothing doubled, 150/150/150/25/25/25
    // The payload is twelve fields, each zero-padded to three digits and separated by single
    // spaces. Defaults give type 1, three 150s, three 25s, two zeros and a final 3.
    EXPECT_EQ(composeGameFlags(gameFlagFieldsFrom(o)).payload,
              "001 000 000 150 150 150 025 025 025 000 000 003");
    // Against the first payload, the four booleans turn fields 2, 3, 10 and 11 from 000 to 001.
    // The game score moves field 4 to 250 and the undercut bonus moves field 9 to 040. The last
    // field stays 003 even with winnerDeals set, since this call uses the network default.
    o.gameType = 3;
    o.spadeDoubles = o.hollywoodScoring = o.doubleOnSkunk = o.doubleThirdGame = true;
    o.winnerDeals = true;
    o.gameScoreValue = 250;
    o.undercutBonusValue = 40;
    EXPECT_EQ(composeGameFlags(gameFlagFieldsFrom(o)).payload,
              "003 001 001 250 150 150 025 025 040 001 001 003");
    // Outside a network game the chosen dealer rule goes out.
    EXPECT_EQ(gameFlagFieldsFrom(o, false)[11], 1);
    // Read back: the same rules.
    engine::GameOptions back = gameOptionsFrom(gameFlagFieldsFrom(o, false), engine::GameOptions{});
    // With the chosen dealer rule sent, reading the fields back returns options equal to o in
    // every member, winnerDeals included.
    EXPECT_EQ(back, o);
}

TEST(NetworkRules, ReceivedFlagsAreBroughtIntoRange) {
    // The fields are in payload order. Out-of-range values are mapped into range rather than
    // refused.
    const GameFlagFields wild{9, 5, 1, 999, 999, 2, 77, -3, 0, 1, 7, 0};
    const engine::GameOptions o = gameOptionsFrom(wild, engine::GameOptions{});
    // Type 9 is clamped to 3.
    EXPECT_EQ(o.gameType, 3);
    EXPECT_FALSE(o.spadeDoubles);  // only 1 is on
    EXPECT_TRUE(o.hollywoodScoring);
    // A game score of 999 is capped at 300, and the game bonus is kept no larger than the game
    // score.
    EXPECT_EQ(o.gameScoreValue, 300);
    EXPECT_LE(o.gameBonusValue, o.gameScoreValue);
    EXPECT_EQ(o.skunkBonusValue, 100);
    EXPECT_EQ(o.boxBonusValue, 50);
    EXPECT_EQ(o.ginBonusValue, 0);
    EXPECT_TRUE(o.doubleOnSkunk);
    // Field 11 holds 7, and only 1 turns a flag on, so the third-game doubling stays off.
    EXPECT_FALSE(o.doubleThirdGame);
    // A last field of 0 selects neither dealer rule.
    EXPECT_FALSE(o.winnerDeals);
    EXPECT_FALSE(o.loserDeals);
}

// A code of 0 gives empty text. Code 1 names the hand scores and code 2 the game scores, each as
// three numbered points with CRLF line ends and a blank line between points.
TEST(NetworkRules, ScoreCheckTexts) {
    EXPECT_EQ(scoreDiscrepancyText(0), "");
    EXPECT_EQ(scoreDiscrepancyText(1),
              "1. There is a discrepancy in the HAND SCORES between players.\r\n\r\n"
              "2. The cause is most likely due to an internet disconnect during game play.\r\n\r\n"
              "3. The HANDS must be reset for each player.\r\n");
    EXPECT_EQ(scoreDiscrepancyText(2),
              "1. There is a discrepancy in the GAME SCORES between players.\r\n\r\n"
              "2. The cause is most likely due to an internet disconnect during game play.\r\n\r\n"
              "3. The GAMES must be reset for each player, a new match will be started.\r\n");
}

PassedCards knockLayout() {
    PassedCards p;
    // Cards are numbered 1..52, as the rejected cards 0 and 53 below show.
    const int cards[10] = {1, 2, 3, 14, 27, 40, 5, 18, 31, 44};
    // Groups 1 and 2 are melds of three cards each, and group 9 holds the four deadwood cards.
    const int groups[10] = {1, 1, 1, 2, 2, 2, 9, 9, 9, 9};
    for (int k = 0; k < 10; ++k) p.cards[k] = PassedCard{groups[k], cards[k], 0};
    // Gives the second meld a set rank of 1, which the engine layout keeps at the same index.
    p.meldSetRank = {0, 1, 0};
    return p;
}

TEST(PassedLayout, ReceivedLayoutBecomesTheEngineLayout) {
    PassedCards p = knockLayout();
    // Entries 6..9 become deadwood 0..3, so a laid-off mark on entry 9 sets laidOff[3] and leaves
    // laidOff[0] clear.
    p.cards[9].mark = engine::markLaidOff;
    const auto l = handLayoutFrom(p);
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->meldCount, 2);
    EXPECT_EQ(l->meldSize[0], 3);
    EXPECT_EQ(l->meldSize[1], 3);
    // The third card of group 2 (entry 5), so card 40.
    EXPECT_EQ(l->melds[1][2], 40);
    EXPECT_EQ(l->meldSetRank[1], 1);
    EXPECT_EQ(l->deadwoodCount, 4);
    EXPECT_EQ(l->deadwoodCards[3], 44);
    EXPECT_TRUE(l->laidOff[3]);
    EXPECT_FALSE(l->laidOff[0]);
}

TEST(PassedLayout, EntriesThatCannotBeALayout) {
    struct Case {
        const char* what;
        int entry;
        PassedCard card;
    };
    // Together the cases give the rules. Cards must be 1..52 and groups 1..3 or 9. A mark must be
    // 0 or the laid-off mark, and the laid-off mark is allowed only on deadwood. Meld groups must
    // come in ascending order, all before the deadwood.
    const Case cases[] = {
        {"card 0", 0, {1, 0, 0}},
        {"card 53", 0, {1, 53, 0}},
        {"group 4", 0, {4, 1, 0}},
        {"group 0", 0, {0, 1, 0}},
        {"mark 3", 7, {9, 18, 3}},
        {"laid-off meld card", 0, {1, 1, 7}},
        {"meld after deadwood", 9, {3, 44, 0}},
        {"meld 3 before meld 2", 3, {3, 14, 0}},
    };
    // Each case starts from the good layout and changes one entry, so the rejection comes from
    // that entry alone.
    for (const Case& c : cases) {
        PassedCards p = knockLayout();
        p.cards[c.entry] = c.card;
        EXPECT_FALSE(handLayoutFrom(p).has_value()) << c.what;
    }
}

TEST(PassedLayout, AnnouncedLayoutGoesOutAsSent) {
    engine::HandLayout l;
    l.meldCount = 1;
    l.meldSize[0] = 4;
    l.melds[0] = {5, 18, 31, 44};
    l.meldSetRank[0] = 5;
    l.markedInMeldCount = 1;
    l.markedInMeld[0] = 44;
    // Ten triples of card, group and mark. The first four cards form group 1, the rest are
    // deadwood in group 9, and card 20 carries mark 7.
    const std::vector<int> announced = {5, 1, 0, 18, 1, 0, 31, 1, 0, 44, 1, 0, 2,  9, 0,
                                        3, 9, 0, 20, 9, 7, 21, 9, 0, 22, 9, 0, 50, 9, 0};
    // Entries come from the announced triples. Set rank, last meld card and laid-off marks come
    // from the layout: 5, 44, and its one marked meld card, 44.
    const PassedCards p = passedCardsFrom(announced, l);
    EXPECT_EQ(p.cards[0], (PassedCard{1, 5, 0}));
    EXPECT_EQ(p.cards[6], (PassedCard{9, 20, 7}));
    EXPECT_EQ(p.meldSetRank[0], 5);
    EXPECT_EQ(p.meldLast[0], 44);
    EXPECT_EQ(p.laidOffMarks[0], 44);
    // Through the wire and back.
    const auto back = parseHandPassedCards(composeHandPassedCards(p).payload);
    // Composing and parsing again yields a PassedCards equal in every member to the one sent.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
}

}  // namespace
}  // namespace corvale::network
