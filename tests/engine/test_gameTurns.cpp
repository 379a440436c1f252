/*
 * Plays single-table hands by calling the engine's input functions and checking the Effects they
 * return and the Game state they leave. Each hand uses a stacked deck. ScriptedMoves decides the
 * computer's upcard take and its discard slot. TurnTest::deal builds a fresh game and presses the
 * main button once to deal, keeping that click's effects in deal_. Hands occupy slots 1 to 11,
 * with 0 marking an empty slot. cardsDealt counts cards taken from the 1-based deck, so after a
 * deal it is 21: twenty dealt cards plus the upcard.
 */
#include <gtest/gtest.h>

#include "gameFixture.h"

using namespace corvale::engine;
using namespace corvale::engine::testing;

namespace {

// Human: A-2-3 clubs, J-Q-K hearts, 5D 6D 9S 10S loose.
const std::vector<int> humanCards =
    cards({"AC", "2C", "3C", "5D", "6D", "9S", "10S", "JH", "QH", "KH"});
// Computer: 4-5-6 hearts, 7-8-9 clubs, loose 2S 3S 8D KD.
const std::vector<int> computerCards =
    cards({"4H", "5H", "6H", "7C", "8C", "9C", "2S", "3S", "8D", "KD"});

struct TurnTest : ::testing::Test {
    ScriptedMoves moves;
    Game g;
    // The default stock order is what later draws come from. The first draw is 4S, the next 7S.
    void deal(bool humanDeals, const std::vector<int>& stock = cards({"4S", "7S", "QS", "KS"})) {
        g = stackedGame(stackedDeck(humanCards, computerCards, card("QC"), stock, humanDeals),
                        humanDeals, &moves);
        deal_ = mainButtonClick(g);
    }
    Effects deal_;
};

TEST_F(TurnTest, DealGivesTenCardsEachInDealingOrderAndTurnsTheUpcard) {
    deal(false);
    EXPECT_EQ(g.cardsDealt, 21);
    EXPECT_EQ(g.discardCount, 1);
    EXPECT_EQ(g.discardTop, card("QC"));
    EXPECT_EQ(g.humanCardCount, 10);
    EXPECT_EQ(g.computerCardCount, 10);
    // Slots 1 to 10 match the sorted hand, so the holder keeps cards in card order, and slot 11
    // stays empty until a pickup.
    std::vector<int> human(g.humanHand.begin() + 1, g.humanHand.begin() + 11);
    std::vector<int> expected = humanCards;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(human, expected);
    EXPECT_EQ(g.humanHand[11], 0);
    // The human is non-dealer: the first card goes to the human.
    const Effect* first = findEffect(deal_, EffectKind::move);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->to, Place::humanHolder);
    const Effect* stock = findEffect(deal_, EffectKind::stockCaption);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->code, 31);
    // The stock caption effect carries cards left, 31 = 52 - 21. stockCaption takes the dealt
    // count, so deckSize minus the code feeds 21 back in.
    EXPECT_EQ(stockCaption(deckSize - stock->code), "       Cards in Stock 31");
    EXPECT_EQ(findEffect(deal_, EffectKind::gameTypeCaption)->text, "Standard Gin");
    EXPECT_EQ(findEffect(deal_, EffectKind::gameTypeCaption)->text2, "Stan");
}

TEST_F(TurnTest, HumanFirstPassesComputerPassesHumanMustDrawStock) {
    deal(false);
    EXPECT_EQ(g.caption, MainCaption::pass);
    EXPECT_EQ(lastHint(deal_), 1);
    EXPECT_TRUE(hasWarning(stockClick(g), 3));  // must pass or take the upcard first

    const Effects pass = mainButtonClick(g);
    // Remark 8 accompanies the computer's pass. It shows here after the human's pass, and at the
    // deal when the computer goes first.
    EXPECT_NE(findEffect(pass, EffectKind::remark, 8), nullptr);
    EXPECT_EQ(lastHint(pass), 4);
    EXPECT_TRUE(hasWarning(discardClick(g), 9));
    // The upcard phase is over: a second Pass returns no effects, and the human still owes a stock
    // draw.
    EXPECT_TRUE(mainButtonClick(g).empty());  // a second Pass does not skip the draw

    const Effects draw = stockClick(g);
    EXPECT_EQ(g.cardsDealt, 22);
    EXPECT_TRUE(std::find(g.humanHand.begin(), g.humanHand.end(), card("4S")) != g.humanHand.end());
    EXPECT_EQ(findEffect(draw, EffectKind::stockCaption)->code, 30);
    EXPECT_EQ(lastHint(draw), 3);
    EXPECT_FALSE(g.upcardPhase);

    // The human throws the card; the computer draws 7S and throws it.
    const Effects turn = throwCard(g, card("4S"));
    // The computer's turn ran inside the human's discard: it drew 7S, the next stock card, and
    // threw it, so cardsDealt rises to 23.
    EXPECT_EQ(g.discardTop, card("7S"));
    EXPECT_EQ(g.cardsDealt, 23);
    EXPECT_STREQ(handStateName(g), "humanDraw");
    EXPECT_EQ(lastHint(turn), 2);
    EXPECT_EQ(g.turnCount, 2);
}

TEST_F(TurnTest, ComputerFirstPassesThenHumanPassesComputerDrawsStock) {
    deal(true);
    EXPECT_EQ(g.caption, MainCaption::pass);
    EXPECT_NE(findEffect(deal_, EffectKind::remark, 8), nullptr);
    EXPECT_EQ(lastHint(deal_), 1);
    EXPECT_TRUE(g.mainButtonsEnabled);
    EXPECT_TRUE(hasWarning(stockClick(g), 3));

    const Effects pass = mainButtonClick(g);
    EXPECT_EQ(findEffect(pass, EffectKind::remark, 8), nullptr);
    // After both passes the computer draws 4S and throws it at once. Knock then shows, but stays
    // disabled until the human draws.
    EXPECT_EQ(g.cardsDealt, 22);  // the computer drew from the stock
    EXPECT_EQ(g.discardTop, card("4S"));
    EXPECT_FALSE(g.upcardPhase);
    EXPECT_EQ(g.caption, MainCaption::knock);
    EXPECT_FALSE(g.mainButtonsEnabled);  // Knock waits for the human's draw
}

TEST_F(TurnTest, ComputerTakesTheUpcard) {
    moves.take = [](Game&) { return true; };
    // Returns the computer's slot holding KD, or 0 if none. The engine throws from the slot
    // returned.
    moves.discard = [](Game& g) {
        for (int s = 1; s <= 11; ++s)
            if (g.computerHand[s] == card("KD")) return s;
        return 0;
    };
    deal(true);
    EXPECT_NE(findEffect(deal_, EffectKind::remark, 9), nullptr);
    EXPECT_EQ(g.lastTakenCard, card("QC"));
    EXPECT_EQ(g.discardTop, card("KD"));
    // QC left the pile and KD replaced it, so the pile count stays 1. No stock card was drawn, so
    // cardsDealt stays 21.
    EXPECT_EQ(g.discardCount, 1);
    EXPECT_EQ(g.cardsDealt, 21);
    EXPECT_EQ(g.computerHand[11], 0);
    EXPECT_TRUE(std::find(g.computerHand.begin(), g.computerHand.end(), card("QC")) !=
                g.computerHand.end());
    // The human may take the thrown card.
    const Effects take = discardClick(g);
    EXPECT_EQ(g.humanCardCount, 11);
    EXPECT_EQ(g.humanPickupCount, 1);
    EXPECT_EQ(g.humanPickups[1], card("KD"));
    EXPECT_EQ(g.turnCount, 2);
    EXPECT_EQ(lastHint(take), 3);
}

TEST_F(TurnTest, PausesFollowTheGameSpeed) {
    struct Case {
        int speed;
        int beforeTurn;
        int beforeDiscard;
    };
    // Speed 14 gives only a pause of 6 before the discard. Speed 5 gives 5 then 15, speed 10 gives
    // 10, and speed 20 gives none. Zero pauses are dropped from the expected list, because no
    // pause effect is emitted for them.
    for (const Case c : {Case{14, 0, 6}, Case{5, 5, 15}, Case{10, 0, 10}, Case{20, 0, 0}}) {
        deal(false);
        // The speed is set after dealing, so it only governs the computer turn that follows the
        // human's throw.
        g.gameSpeed = c.speed;
        discardClick(g);
        const Effects fx = throwCard(g, card("QC"));
        std::vector<int> pauses;
        for (const Effect& e : fx)
            if (e.kind == EffectKind::pause) pauses.push_back(e.code);
        std::vector<int> expected;
        for (int p : {c.beforeTurn, c.beforeDiscard})
            if (p > 0) expected.push_back(p);
        EXPECT_EQ(pauses, expected) << c.speed;
    }
}

TEST_F(TurnTest, RefusedClicksShowTheirWarnings) {
    deal(false);
    // A holder card before drawing.
    EXPECT_TRUE(hasWarning(holderCardClick(g, card("AC"), MouseButton::left), 10));
    stockClick(g);  // mustDecideUpcard: warning 3, no draw
    EXPECT_EQ(g.humanCardCount, 10);
    discardClick(g);  // takes the upcard
    EXPECT_EQ(g.humanCardCount, 11);
    EXPECT_TRUE(hasWarning(stockClick(g), 11));
    EXPECT_TRUE(hasWarning(discardClick(g), 11));
    EXPECT_EQ(g.humanCardCount, 11);
    EXPECT_EQ(g.cardsDealt, 21);
    // Pressing a card that is not raised does nothing.
    EXPECT_TRUE(holderCardClick(g, card("AC"), MouseButton::left).empty());
    EXPECT_EQ(g.humanCardCount, 11);
}

TEST_F(TurnTest, HoverRaisesOnlyAboveTheLowerEdgeWhileDiscarding) {
    deal(false);
    EXPECT_TRUE(holderCardHover(g, card("AC"), true).empty());  // may not discard yet
    discardClick(g);
    EXPECT_TRUE(holderCardHover(g, card("AC"), false).empty());
    // The hover flag tells whether the pointer is above the card's lower edge. Only then, and only
    // while discarding, does the card rise.
    const Effects up = holderCardHover(g, card("AC"), true);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_TRUE(up[0].flag);
    const Effects next = holderCardHover(g, card("2C"), true);
    // Hovering a new card first lowers the previously raised AC, then raises 2C, which gives two
    // effects.
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].card, card("AC"));
    EXPECT_FALSE(next[0].flag);
    EXPECT_EQ(g.raisedCard, card("2C"));
}

TEST_F(TurnTest, TwoCardsLeftMakeTheHandADrawAndKeepTheDealer) {
    deal(false);
    mainButtonClick(g);  // pass; the computer passes too
    int guard = 0;
    while (!g.handOver && guard++ < 40) {
        ASSERT_FALSE(hasWarning(stockClick(g), 11));
        // cardsDealt indexes the deck from 1, so this is the card just drawn. Throwing it keeps
        // the hand unchanged and lets the stock run down.
        const int drawn = g.deck[g.cardsDealt];
        throwCard(g, drawn);
    }
    ASSERT_TRUE(g.handOver);
    EXPECT_TRUE(g.handDrawn);
    // The hand ends as a draw at 50 cards dealt, with two left in the stock. The guard of 40
    // rounds stops the loop if it never ends.
    EXPECT_EQ(g.cardsDealt, 50);
    EXPECT_EQ(g.caption, MainCaption::newHand);
    EXPECT_STREQ(handStateName(g), "drawn");
    EXPECT_TRUE(hasWarning(stockClick(g), 4));
    EXPECT_TRUE(hasWarning(discardClick(g), 4));
    const bool dealer = g.humanDeals;
    mainButtonClick(g);
    // A drawn hand keeps the same dealer for the redeal, and the new deal sets cardsDealt back to
    // 21.
    EXPECT_EQ(g.humanDeals, dealer);
    EXPECT_FALSE(g.handDrawn);
    EXPECT_EQ(g.cardsDealt, 21);
}

TEST_F(TurnTest, KnockingDiscardAtTheDrawLimitStillOpensTheLayout) {
    deal(false);
    mainButtonClick(g);
    // Each pass through the loop draws for the human and for the computer, stopping once 49 are
    // out, so the human draws the 50th.
    while (g.cardsDealt < 49) {
        stockClick(g);
        throwCard(g, g.deck[g.cardsDealt]);
    }
    ASSERT_FALSE(g.handOver);
    // The computer drew the 49th; the human draws the 50th and knocks with it.
    stockClick(g);
    ASSERT_EQ(g.cardsDealt, 50);
    const Effects fx = throwCard(g, g.deck[50], MouseButton::right);
    EXPECT_FALSE(hasWarning(fx, 12));
    EXPECT_TRUE(g.knockLayoutOpen);
    EXPECT_FALSE(g.handDrawn);
    // Withdrawn, the discard is an ordinary one: the hand is a draw and the
    // computer does not draw the next-to-last card.
    const Effects exit = layoutButton(g, 2);
    // Warning 12, the drawn-hand notice, is held back while the knock layout is open. It only
    // shows once the knock is withdrawn.
    EXPECT_TRUE(hasWarning(exit, 12));
    EXPECT_TRUE(g.handDrawn);
    EXPECT_EQ(g.cardsDealt, 50);
}

TEST_F(TurnTest, KnockButtonAsksFirstAndCancelWithdraws) {
    deal(false);
    discardClick(g);  // take QC
    ASSERT_TRUE(g.mainButtonsEnabled);
    const Effects ask = mainButtonClick(g);
    const Effect* w = findEffect(ask, EffectKind::warning, 1);
    ASSERT_NE(w, nullptr);
    // The knock question is a decision: its flag is set and it plays sound 9, matching warning 1's
    // table entry.
    EXPECT_TRUE(w->flag);
    EXPECT_EQ(w->text, "Select a discard. ");
    EXPECT_NE(findEffect(ask, EffectKind::sound, 9), nullptr);
    EXPECT_TRUE(stockClick(g).empty());  // the dialog is modal
    warningAnswer(g, false);
    EXPECT_FALSE(g.humanKnocks);
    mainButtonClick(g);
    warningAnswer(g, true);
    EXPECT_TRUE(g.humanKnocks);
    const Effects knock = throwCard(g, card("QC"));
    EXPECT_TRUE(g.knockLayoutOpen);
    EXPECT_EQ(lastLayoutText(knock, LayoutElement::line0), "Knock Value: 10");
    // The melds are A-2-3 clubs and J-Q-K hearts, so the deadwood is 5D 6D 9S 10S = 5 + 6 + 9 + 10
    // = 30, above the knock value of 10.
    EXPECT_EQ(lastLayoutText(knock, LayoutElement::line1), "Deadwood : 30");
    EXPECT_EQ(lastLayoutText(knock, LayoutElement::label2), "Exit without knocking");
    EXPECT_EQ(g.cardsDealt, 21);  // the computer does not move
    // Too much deadwood: the window stays and says so in red.
    const Effects refused = layoutButton(g, 0);
    EXPECT_EQ(lastLayoutText(refused, LayoutElement::label0),
              "Sorry, deadwood exceeds knock value. Can't Knock.");
    EXPECT_TRUE(g.knockLayoutOpen);
    // Exit without knocking: the discard stands and the computer plays.
    const Effects exit = layoutButton(g, 2);
    EXPECT_FALSE(g.knockLayoutOpen);
    EXPECT_FALSE(g.humanKnocks);
    // Exiting lets the deferred computer turn run: it draws 4S and throws it, and cardsDealt
    // reaches 22.
    EXPECT_EQ(g.discardTop, card("4S"));  // the computer drew 4S and threw it
    EXPECT_EQ(g.cardsDealt, 22);
    EXPECT_NE(findEffect(exit, EffectKind::layoutWindowClose), nullptr);
}

TEST_F(TurnTest, RightClickKnockOnlyUnderKnockCaptionWithButtonEnabled) {
    deal(false);
    discardClick(g);
    ASSERT_EQ(g.caption, MainCaption::knock);
    // A right-click throw knocks without the confirmation dialog, opening the layout directly with
    // sound 7.
    const Effects fx = throwCard(g, card("QC"), MouseButton::right);
    EXPECT_TRUE(g.knockLayoutOpen);
    EXPECT_NE(findEffect(fx, EffectKind::layoutWindowOpen), nullptr);
    EXPECT_NE(findEffect(fx, EffectKind::sound, 7), nullptr);
}

TEST_F(TurnTest, EndButtonAsksWithTheProgramTitle) {
    deal(false);
    const Effects ask = endButtonClick(g);
    const Effect* w = findEffect(ask, EffectKind::warning);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text, "            Corvale will end.");
    EXPECT_TRUE(w->flag);
    // A No answer to the end question returns no effects. Yes returns closeTable.
    EXPECT_TRUE(warningAnswer(g, false).empty());
    endButtonClick(g);
    EXPECT_NE(findEffect(warningAnswer(g, true), EffectKind::closeTable), nullptr);
}

TEST_F(TurnTest, IdleRemarkAfterTheLimit) {
    deal(false);
    struct Case {
        int limit;
        int seconds;
    };
    // A limit of 0 falls back to 60 seconds. The remark arrives on the limit's own second, and the
    // counter then restarts from 0.
    for (const Case c : {Case{30, 30}, Case{0, 60}, Case{5, 5}}) {
        g.idleLimit = c.limit;
        g.idleSeconds = 0;
        for (int s = 1; s < c.seconds; ++s)
            ASSERT_TRUE(idleSecond(g).empty()) << c.limit << " " << s;
        EXPECT_NE(findEffect(idleSecond(g), EffectKind::remark, 90), nullptr) << c.limit;
        EXPECT_EQ(g.idleSeconds, 0);
    }
    g.networkGame = true;
    g.idleLimit = 1;
    // Network games never give the idle remark, even with a one-second limit.
    EXPECT_TRUE(idleSecond(g).empty());
}

TEST_F(TurnTest, OptionsOnlyBetweenHands) {
    deal(false);
    GameOptions o;
    o.gameType = oklahomaAceOne;
    // Options are refused with warning 8 while a hand is in progress, and the game type stays as
    // it was.
    EXPECT_TRUE(hasWarning(gameOptionsSet(g, o), 8));
    EXPECT_EQ(g.options.gameType, standardKnock);
}

struct CaptionCase {
    int gameType;
    const char* upcard;
    const char* longText;
    const char* shortText;
    int knockValue;
};

TEST(GameTypeCaption, ByTypeAndUpcard) {
    // In Oklahoma types the upcard sets the knock value: tens and court cards give 10, a 7 gives
    // 7. An ace gives 0, shown as gin, in type 2, but 1 in type 3.
    const CaptionCase cases[] = {
        {1, "KC", "Standard Gin", "Stan", 10},   {2, "KC", "Oklahoma (10)", "(10)", 10},
        {2, "AS", "Oklahoma (gin)", "(gin)", 0}, {3, "AS", "Oklahoma (1)", "(1)", 1},
        {3, "7D", "Oklahoma (7)", "(7)", 7},     {2, "10C", "Oklahoma (10)", "(10)", 10},
    };
    for (const CaptionCase& c : cases) {
        ScriptedMoves moves;
        Game g = stackedGame(stackedDeck(humanCards, computerCards, card(c.upcard), {}, false),
                             false, &moves);
        g.options.gameType = c.gameType;
        const Effects fx = mainButtonClick(g);
        const Effect* e = findEffect(fx, EffectKind::gameTypeCaption);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, c.longText) << c.upcard;
        EXPECT_EQ(e->text2, c.shortText) << c.upcard;
        EXPECT_EQ(g.knockValue, c.knockValue) << c.gameType << c.upcard;
    }
}

TEST(Deal, DealOrderFollowsTheDealer) {
    for (bool humanDeals : {true, false}) {
        ScriptedMoves moves;
        Game g;
        g.reseedEachHand = false;
        g.computerMoves = &moves;
        // Starting from the opposite dealer shows that the deal click hands the deal to the other
        // side.
        g.humanDeals = !humanDeals;
        mainButtonClick(g);
        ASSERT_EQ(g.humanDeals, humanDeals);
        EXPECT_EQ(g.firstSide, humanDeals ? sideComputer : sideHuman);
        for (int k = 1; k <= 20; ++k) {
            // The non-dealer gets the odd deck positions 1, 3, 5 and so on, and the dealer the
            // even ones. firstSide is the non-dealer.
            const bool computerGets = humanDeals ? k % 2 == 1 : k % 2 == 0;
            const HandSlots& hand = computerGets ? g.computerHand : g.humanHand;
            EXPECT_TRUE(std::find(hand.begin() + 1, hand.end(), g.deck[k]) != hand.end()) << k;
        }
    }
}

}  // namespace
