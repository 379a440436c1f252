// The game session: the inputs that used to be written straight into the game
// now go through the engine's own rules.
#include <gtest/gtest.h>

#include "play/gameSession.h"
#include "tests/engine/gameFixture.h"

namespace {

using namespace corvale;
using namespace corvale::engine;
using engine::testing::card;
using engine::testing::cards;
using engine::testing::findEffect;

const auto humanCards = cards({"AC", "2C", "3C", "5D", "5H", "5S", "9S", "10S", "JS", "2H"});
const auto computerCards = cards({"KC", "QD", "JH", "9C", "7D", "4S", "KH", "8H", "6C", "QS"});

struct SessionTest : ::testing::Test {
    engine::testing::ScriptedMoves moves;

    Game stacked(int drawLimit = 50) {
        const auto deck = engine::testing::stackedDeck(humanCards, computerCards, card("KD"),
                                                       cards({"QH", "8D", "4H", "6D"}), false);
        Game g = engine::testing::stackedGame(deck, false, &moves);
        g.drawLimit = drawLimit;
        return g;
    }

    static bool refused(const Effects& fx) {
        return findEffect(fx, EffectKind::warning, 8) != nullptr;
    }

    // Draws from the stock and throws the card drawn until the hand is over.
    static void playToTheDrawLimit(play::GameSession& s) {
        s.mainButton();  // pass; the computer passes too
        for (int guard = 0; !s.game().handOver && guard < 40; ++guard) {
            s.stockClick();
            const int drawn = s.game().deck[s.game().cardsDealt];
            s.holderCardHover(drawn, true);
            s.holderCardClick(drawn, MouseButton::left);
        }
    }

    // Takes the king from the discard pile and knocks with it (right click).
    static void knockAndScore(play::GameSession& s) {
        s.discardClick();
        s.holderCardHover(card("KD"), true);
        s.holderCardClick(card("KD"), MouseButton::right);
        ASSERT_TRUE(s.game().knockLayoutOpen);
        s.layoutButton(0);
    }
};

// The rules may change before the first deal and after a scored hand, never
// while a hand is on, and a drawn hand is still on until the next deal.
TEST_F(SessionTest, NewRulesOnlyBetweenHandsADrawnHandIncluded) {
    GameOptions oklahoma;
    oklahoma.gameType = oklahomaAceOne;
    {
        play::GameSession s(stacked());
        EXPECT_FALSE(refused(s.optionsOpenRequest()));
        s.mainButton();
        EXPECT_TRUE(refused(s.optionsOpenRequest()));
        EXPECT_TRUE(refused(s.gameOptionsSet(oklahoma)));
        EXPECT_EQ(s.game().options.gameType, standardKnock);
    }
    {
        play::GameSession s(stacked(22));
        s.mainButton();
        playToTheDrawLimit(s);
        ASSERT_STREQ(handStateName(s.game()), "drawn");
        EXPECT_TRUE(refused(s.optionsOpenRequest()));
        EXPECT_TRUE(refused(s.gameOptionsSet(oklahoma)));
        EXPECT_EQ(s.game().options.gameType, standardKnock);
    }
    {
        play::GameSession s(stacked());
        s.mainButton();
        knockAndScore(s);
        ASSERT_EQ(s.game().handsPlayed, 1);  // scored: between hands
        EXPECT_FALSE(refused(s.optionsOpenRequest()));
        EXPECT_FALSE(refused(s.gameOptionsSet(oklahoma)));
        EXPECT_EQ(s.game().options.gameType, oklahomaAceOne);
    }
}

// Switching the scoring after hands were played starts the game over through
// the engine's own new game: totals, hands, boxes and the last game's winner
// are gone, and the table is told (newGame) and the files follow (saveScores).
TEST_F(SessionTest, HollywoodSwitchStartsTheGameOver) {
    Game start;
    start.gameWinner = winnerHuman;
    start.gamesPlayed = 3;
    start.gamesPlayedAtReset = 2;
    play::GameSession s(start);
    play::SavedScores saved;
    saved.handsPlayed = 2;
    saved.human[1] = {35, 35};
    saved.human[2] = {25, 60};
    saved.computer[2] = {25, 25};
    saved.player = {35, 25, 0, 60, 2};
    saved.opponent = {0, 25, 0, 25, 1};
    s.scoresRestore(saved);
    ASSERT_EQ(s.game().humanGameTotal, 60);
    ASSERT_EQ(s.game().computerGameTotal, 25);

    const Effects fx = s.hollywoodSwitch(true);
    EXPECT_NE(findEffect(fx, EffectKind::newGame), nullptr);
    EXPECT_NE(findEffect(fx, EffectKind::saveScores), nullptr);
    const Effect* caption = findEffect(fx, EffectKind::caption);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, "New Hand");
    const Game& g = s.game();
    EXPECT_TRUE(g.options.hollywoodScoring);
    EXPECT_EQ(g.humanGameTotal, 0);
    EXPECT_EQ(g.computerGameTotal, 0);
    EXPECT_EQ(g.humanBoxes, 0);
    EXPECT_EQ(g.handsPlayed, 0);
    EXPECT_EQ(g.handRecordsHuman[2].total, 0);
    EXPECT_EQ(g.gameWinner, winnerNone);
    EXPECT_EQ(g.gamesPlayedAtReset, g.gamesPlayed);
    EXPECT_EQ(g.pending, Pending::none);
    EXPECT_EQ(g.caption, MainCaption::newHand);
}

TEST_F(SessionTest, RestoredScoresAndCountersComeBackAsSaved) {
    play::GameSession s;
    play::SavedScores saved;
    saved.handsPlayed = 1;
    saved.human[1] = {25, 25};
    saved.player = {0, 25, 0, 25, 1};
    s.scoresRestore(saved);
    s.countersRestore(4, 2);
    const Game& g = s.game();
    EXPECT_EQ(g.handsPlayed, 1);
    EXPECT_EQ(g.handRecordsHuman[1].points, 25);
    EXPECT_EQ(g.humanGameTotal, 25);
    EXPECT_EQ(g.humanBoxes, 1);
    EXPECT_EQ(g.gamesPlayed, 4);
    EXPECT_EQ(g.gamesStored, 2);
    // The totals belong to the game counted so far: the next deal keeps them.
    EXPECT_EQ(g.gamesPlayedAtReset, 4);
}

// Hands restored from a game that ended before the program did (the game
// file already counts it): the next deal starts a new game instead of adding a
// hand to the old one and counting it a second time. An open game goes on.
TEST_F(SessionTest, ARestoredFinishedGameIsNeverContinued) {
    struct Case {
        const char* name;
        bool hollywood;
        int hands;
        int points;  // each hand's points to the player, the opponent scoring none
        bool decided;
    };
    const Case cases[] = {
        {"standard, a total at the game score", false, 13, 12, true},  // 156 of 150
        {"standard, below the game score", false, 12, 12, false},      // 144
        {"Hollywood, the third game closed", true, 3, 150, true},
        {"Hollywood, the third game open", true, 2, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play::GameSession s(stacked());
        GameOptions rules;
        rules.hollywoodScoring = c.hollywood;
        s.rulesRestore(rules);
        play::SavedScores saved;
        saved.handsPlayed = c.hands;
        for (int n = 1; n <= c.hands; ++n) saved.human[n] = {c.points, n * c.points};
        saved.player = {(c.hands - 1) * c.points, c.points, 0, c.hands * c.points, 0};
        s.scoresRestore(saved);
        s.countersRestore(3, 3);
        EXPECT_EQ(engine::gameDecided(s.game()), c.decided);

        const Effects deal = s.mainButton();
        EXPECT_EQ(findEffect(deal, EffectKind::newGame) != nullptr, c.decided);
        EXPECT_EQ(s.game().handsPlayed, c.decided ? 0 : c.hands);
        EXPECT_EQ(s.game().humanGameTotal, c.decided ? 0 : c.hands * c.points);
        if (c.hollywood) continue;
        knockAndScore(s);
        EXPECT_EQ(s.game().handsPlayed, c.decided ? 1 : c.hands + 1);
        // Only a hand of a new game: no second count of the old one.
        if (c.decided) {
            EXPECT_EQ(s.game().gamesPlayed, 3);
        }
    }
}

// The pads' "New Hands" / "New Match": the game starts over with the pads'
// counters, the score panel is cleared and the main button deals afresh.
TEST_F(SessionTest, NewHandsRestartClearsTheGameAndOffersANewHand) {
    play::GameSession s(stacked());
    s.mainButton();
    knockAndScore(s);
    ASSERT_GT(s.game().humanGameTotal, 0);
    const Effects fx = s.newHandsRestart(5, 0);
    EXPECT_NE(findEffect(fx, EffectKind::newGame), nullptr);
    const Effect* buttons = findEffect(fx, EffectKind::mainButtons);
    ASSERT_NE(buttons, nullptr);
    EXPECT_TRUE(buttons->flag);
    const Game& g = s.game();
    EXPECT_EQ(g.humanGameTotal, 0);
    EXPECT_EQ(g.humanHandScore, 0);
    EXPECT_EQ(g.handsPlayed, 0);
    EXPECT_EQ(g.gamesPlayed, 5);
    EXPECT_EQ(g.gamesStored, 0);
    EXPECT_EQ(g.gamesPlayedAtReset, 5);
    EXPECT_EQ(g.caption, MainCaption::newHand);
    // The next press deals a new hand.
    s.mainButton();
    EXPECT_TRUE(s.game().handInProgress);
    EXPECT_EQ(s.game().handsPlayed, 0);
}

}  // namespace
