/*
 * Drives one stacked hand through the same input functions a player uses, then checks scoring and
 * the end of the hand, the game and the match. The fixture deals fixed cards, and playKnockingHand
 * makes the human take the 2S upcard, throw 9S and knock. It returns the effects of confirming the
 * layout. Each test changes options, totals or stored counts on the fixture's game before that
 * hand, then reads the score effect, the numbered warnings and the game fields left behind.
 * `moves` is declared before `g`, so it already exists when `g`'s initializer takes its address.
 */
#include <gtest/gtest.h>

#include "engine/scoring.h"
#include "gameFixture.h"

using namespace corvale::engine;
using namespace corvale::engine::testing;

namespace {

// The human takes the upcard 2S, throws 9S and knocks with deadwood 2
// (A-2-3 clubs, 5-6-7 diamonds, J-Q-K hearts). The computer keeps 23.
const std::vector<int> humanCards =
    cards({"AC", "2C", "3C", "5D", "6D", "7D", "JH", "QH", "KH", "9S"});
// Runs 4-5-6 hearts and 7-8-9 clubs leave 2D, 3D, 8S and KD: 2 + 3 + 8 + 10 = 23 deadwood. The
// human's only loose card is the taken 2S, which gives deadwood 2.
const std::vector<int> computerCards =
    cards({"4H", "5H", "6H", "7C", "8C", "9C", "2D", "3D", "8S", "KD"});

struct GameEndTest : ::testing::Test {
    ScriptedMoves moves;
    Game g =
        stackedGame(stackedDeck(humanCards, computerCards, card("2S"), {}, false), false, &moves);

    // The human takes the upcard and discards 9S with the right button, and the knock layout must
    // then be open. Layout button 0 confirms the knock, and its effects are the ones every test
    // reads.
    Effects playKnockingHand() {
        mainButtonClick(g);
        discardClick(g);
        throwCard(g, card("9S"), MouseButton::right);
        EXPECT_TRUE(g.knockLayoutOpen);
        return layoutButton(g, 0);
    }
};

TEST_F(GameEndTest, ConfirmedKnockIsScored) {
    const Effects fx = playKnockingHand();
    const Effect* score = findEffect(fx, EffectKind::score);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->score.humanDeadwood, 2);
    EXPECT_EQ(score->score.computerDeadwood, 23);
    // The knocker scores the difference of the two deadwoods: 23 - 2 = 21. On the first hand, the
    // game total equals that score.
    EXPECT_EQ(score->score.humanHandScore, 21);
    EXPECT_EQ(score->score.humanGameTotal, 21);
    EXPECT_EQ(score->score.humanBoxes, 1);
    EXPECT_NE(findEffect(fx, EffectKind::remark, 70), nullptr);
    EXPECT_NE(findEffect(fx, EffectKind::layoutCard), nullptr);
    EXPECT_EQ(g.caption, MainCaption::newHand);
    EXPECT_FALSE(g.handInProgress);
    EXPECT_FALSE(g.knockLayoutOpen);
    EXPECT_TRUE(g.mainButtonsEnabled);
    EXPECT_EQ(g.handRecordsHuman[1].points, 21);
    // Each record shows the hand's points and the running total, each padded to three characters
    // and joined by " - ".
    EXPECT_EQ(handRecordText(g.handRecordsHuman[1]), " 21 - 21");
    EXPECT_EQ(handRecordText(g.handRecordsComputer[1]), "  0 -  0");
    EXPECT_EQ(findEffect(fx, EffectKind::warning, 15), nullptr);  // the game goes on
    // With the hand scored a stock click deals the next hand.
    stockClick(g);
    EXPECT_TRUE(g.handInProgress);
    // 21 cards dealt means ten to each player plus the new upcard, so a fresh hand is underway.
    EXPECT_EQ(g.cardsDealt, 21);
}

TEST_F(GameEndTest, SpadeUpcardDoublesWhenTheOptionIsOn) {
    g.options.spadeDoubles = true;
    const Effects fx = playKnockingHand();
    // The same hand with the 2S upcard doubles to 2 × 21 = 42.
    EXPECT_EQ(findEffect(fx, EffectKind::score)->score.humanHandScore, 42);
}

TEST_F(GameEndTest, ReachingTheGameScoreEndsTheGame) {
    // 140 plus this hand's 21 must reach the game score, so warning 15 appears and the game is
    // recorded as the human's.
    g.humanGameTotal = 140;
    g.handsPlayed = 3;
    const Effects fx = playKnockingHand();
    const Effect* w = findEffect(fx, EffectKind::warning, 15);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text, "The game score has been reached, Pat won this game.  ");
    EXPECT_NE(findEffect(fx, EffectKind::scorePad, 1), nullptr);
    EXPECT_NE(findEffect(fx, EffectKind::saveScores), nullptr);
    EXPECT_EQ(g.gameWinner, winnerHuman);
    EXPECT_EQ(g.gamesPlayed, 1);
    EXPECT_EQ(g.gamesStored, 1);
    EXPECT_GT(g.gameNetHuman[1], 0);
    EXPECT_EQ(g.gameNetComputer[1], 0);
    // The next hand starts a new game.
    const Effects next = mainButtonClick(g);
    EXPECT_NE(findEffect(next, EffectKind::newGame), nullptr);
    EXPECT_EQ(g.humanGameTotal, 0);
    EXPECT_EQ(g.handsPlayed, 0);
    EXPECT_EQ(g.humanBoxes, 0);
}

TEST_F(GameEndTest, TheHandLimitEndsTheGameWhateverTheTotals) {
    // The hand limit ends the game on this hand even though the total is only 21.
    g.handsPlayed = 119;
    const Effects fx = playKnockingHand();
    const Effect* w = findEffect(fx, EffectKind::warning, 15);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text, "The maximum hands per game have been played, Pat won this game.  ");
    EXPECT_EQ(g.gamesPlayed, 1);
}

TEST_F(GameEndTest, FullMatchIsClosedAndFullMatchStoreRenewed) {
    g.humanGameTotal = 140;
    // With 119 games and 119 matches already stored, this game is the 120th. Warnings 23 and 24
    // announce the full store, and the next main-button click empties both counts.
    g.gamesStored = 119;
    g.matchesStored = 119;
    const Effects fx = playKnockingHand();
    const Effect* w23 = findEffect(fx, EffectKind::warning, 23);
    ASSERT_NE(w23, nullptr);
    EXPECT_EQ(w23->text.substr(0, 31), "1. 120 games have been played. ");
    const Effect* w24 = findEffect(fx, EffectKind::warning, 24);
    ASSERT_NE(w24, nullptr);
    EXPECT_NE(w24->text.find("3. Matchs will be renewed so that new matches can be recorded."),
              std::string::npos);
    EXPECT_EQ(g.matchesStored, 120);
    EXPECT_GT(g.lastMatchHuman, 0);
    const Effects next = mainButtonClick(g);
    EXPECT_NE(findEffect(next, EffectKind::matchesRenewed), nullptr);
    EXPECT_EQ(g.matchesStored, 0);
    EXPECT_EQ(g.gamesStored, 0);
}

// In each case the computer dealt and the human wins. winnerDeals gives the next deal to the
// human, loserDeals gives it to the computer, and with neither option the human deals next.
TEST_F(GameEndTest, DealerRulesPresetTheNextDealer) {
    struct Case {
        bool winnerDeals, loserDeals, humanDealsNext;
    };
    // The human wins this hand (the computer dealt it).
    for (const Case c :
         {Case{true, false, true}, Case{false, true, false}, Case{false, false, true}}) {
        // Each case rebuilds the game, because the previous case already ended its hand.
        g = stackedGame(stackedDeck(humanCards, computerCards, card("2S"), {}, false), false,
                        &moves);
        g.options.winnerDeals = c.winnerDeals;
        g.options.loserDeals = c.loserDeals;
        playKnockingHand();
        g.presetDecks.clear();
        mainButtonClick(g);
        EXPECT_EQ(g.humanDeals, c.humanDealsNext) << c.winnerDeals << c.loserDeals;
    }
}

// Under Hollywood scoring, the earlier 60 is not added: the total becomes the hand's 21 alone.
// Score pad 2 is the one loaded.
TEST_F(GameEndTest, HollywoodKeepsOnlyTheHandInTheTotalAndLoadsItsPad) {
    g.options.hollywoodScoring = true;
    g.humanGameTotal = 60;
    const Effects fx = playKnockingHand();
    EXPECT_EQ(g.humanGameTotal, 21);
    EXPECT_NE(findEffect(fx, EffectKind::scorePad, 2), nullptr);
    EXPECT_NE(findEffect(fx, EffectKind::saveScores), nullptr);
    EXPECT_TRUE(findEffect(fx, EffectKind::score)->score.hollywood);
}

// After a scored hand, changing the scoring raises warning 21. Answering false keeps the old
// option and the hand count. Answering true applies the option and clears the hands and totals.
TEST_F(GameEndTest, SwitchingScoringAfterHandsAsksToStartOver) {
    playKnockingHand();
    GameOptions o = g.options;
    o.hollywoodScoring = true;
    const Effects ask = gameOptionsSet(g, o);
    const Effect* w = findEffect(ask, EffectKind::warning, 21);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->flag);
    warningAnswer(g, false);
    EXPECT_FALSE(g.options.hollywoodScoring);
    EXPECT_EQ(g.handsPlayed, 1);
    gameOptionsSet(g, o);
    warningAnswer(g, true);
    EXPECT_TRUE(g.options.hollywoodScoring);
    EXPECT_EQ(g.handsPlayed, 0);
    EXPECT_EQ(g.humanGameTotal, 0);
}

}  // namespace
