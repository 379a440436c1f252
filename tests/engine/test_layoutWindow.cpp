/*
 * Drives the knock layout window through table inputs on stacked deals and checks the effects that
 * each button and card click emits. The LayoutTest fixture makes two main-button clicks so that
 * the computer has knocked and the confirm form is open before each test. The tests then open
 * manual melding with button 1, place holder cards by left-click, reset with button 3 and confirm
 * with button 0. Other tests set up their own deals to check the knock-value lines for gin and the
 * Oklahoma ace games, and a computer knock that the human matches.
 */
#include <gtest/gtest.h>

#include "gameFixture.h"

using namespace corvale::engine;
using namespace corvale::engine::testing;

namespace {

// The computer deals; it passes the upcard, the human passes, the computer
// draws KS, throws it and knocks with deadwood 1 (AS).
const std::vector<int> humanCards =
    cards({"4S", "5S", "6S", "7S", "5H", "5C", "8D", "10D", "QD", "KC"});
const std::vector<int> computerCards =
    cards({"8H", "9H", "10H", "7C", "8C", "9C", "2D", "3D", "4D", "AS"});

// Each test gets a fresh Game, because SetUp rebuilds it from the same stacked deal.
struct LayoutTest : ::testing::Test {
    ScriptedMoves moves;
    Game g;
    Effects opened;
    void SetUp() override {
        // The knock rule is the same as in the hand review test, so the computer knocks with AS
        // (1) right after drawing KS.
        moves.knockNow = [](Game& game) { return game.cardsDealt > 21; };
        g = stackedGame(stackedDeck(humanCards, computerCards, card("JS"), cards({"KS"}), true),
                        true, &moves);
        mainButtonClick(g);           // the computer passes
        opened = mainButtonClick(g);  // the human passes; the computer draws, throws and knocks
    }
    // Left-clicks a holder card by name; once manual melding is open this offers the card to the
    // working meld.
    Effects click(const char* name) { return holderCardClick(g, card(name), MouseButton::left); }
};

TEST_F(LayoutTest, ComputerKnockOpensTheShortForm) {
    ASSERT_TRUE(g.computerKnocks);
    ASSERT_TRUE(g.knockLayoutOpen);
    EXPECT_NE(findEffect(opened, EffectKind::remark, 7), nullptr);
    const Effect* open = findEffect(opened, EffectKind::layoutWindowOpen);
    ASSERT_NE(open, nullptr);
    // A true flag means the window opens rather than closes.
    EXPECT_TRUE(open->flag);
    const Effect* exitButton = findEffect(opened, EffectKind::layoutButtonVisible, 2);
    ASSERT_NE(exitButton, nullptr);
    // The exit button (index 2) is hidden, which matches the refused click below.
    EXPECT_FALSE(exitButton->flag);
    EXPECT_EQ(lastLayoutText(opened, LayoutElement::label0), "Confirm Layout");
    EXPECT_EQ(g.computerDeadwood, 1);
    // The short form shows the knocker's margin: the human's deadwood minus the computer's 1.
    EXPECT_EQ(lastLayoutText(opened, LayoutElement::line1),
              "HandPoints: " + std::to_string(g.humanDeadwood - g.computerDeadwood));
    // Exit without knocking is not offered; pile clicks are refused.
    EXPECT_TRUE(layoutButton(g, 2).empty());
    // Both pile clicks give the same warning while the window is open.
    EXPECT_TRUE(hasWarning(stockClick(g), 6));
    EXPECT_TRUE(hasWarning(discardClick(g), 6));
    // Before "Manual Melds" a holder click does nothing.
    EXPECT_TRUE(click("4S").empty());
}

// One sequence of clicks after a reset, with the number of cards meld 1 should hold and the last
// label and warning the clicks wrote.
struct MeldCase {
    std::vector<const char*> clicks;
    int acceptedInMeld1;
    const char* label1;
    const char* warning;
};

TEST_F(LayoutTest, CardsJoinTheWorkingMeldOnlyNextToASameSuitCardOrAsASet) {
    // A run grows only by a same-suit neighbour at either end (4S after 5S 6S). A gap (5S 7S) is
    // refused, and so is a suit card after a rank pair (5S 5H 6S). Three of a rank make a set, and
    // after 4S 5S 6S the 5H is refused with a prompt for a new meld.
    const MeldCase cases[] = {
        {{"5S", "6S", "4S"}, 3, "Working Meld#  1", ""},
        {{"5S", "7S"}, 1, "Not a valid card for meld 1", "Select a different card"},
        {{"5S", "5H", "6S"}, 2, "Not a valid card for meld 1", "Select a different card"},
        {{"5S", "5H", "5C"}, 3, "Working Meld#  1", ""},
        {{"4S", "5S", "6S", "5H"}, 3, "Not a valid card for meld 1", "Press New Meld"},
    };
    const Effects first = layoutButton(g, 1);
    EXPECT_EQ(lastLayoutText(first, LayoutElement::label1), "Working Meld#  1");
    EXPECT_EQ(lastLayoutText(first, LayoutElement::warning), "Select Meld Cards");
    EXPECT_EQ(lastLayoutText(first, LayoutElement::button1), "New Meld");
    for (const MeldCase& c : cases) {
        // Reset before each case, so no card from the previous case stays in meld 1.
        layoutButton(g, 3);  // Reset
        std::string label = "Working Meld#  1";
        // Only the last text written to each element counts; the warning starts empty, so a case
        // that expects an empty warning also passes when no click wrote one.
        std::string warning = "";
        for (const char* name : c.clicks) {
            const Effects fx = click(name);
            for (const std::string& t : layoutTexts(fx, LayoutElement::label1)) label = t;
            for (const std::string& t : layoutTexts(fx, LayoutElement::warning)) warning = t;
        }
        // Meld sizes are indexed from 1.
        EXPECT_EQ(g.manual.size[1], c.acceptedInMeld1) << c.clicks.back();
        EXPECT_EQ(label, c.label1) << c.clicks.back();
        EXPECT_EQ(warning, c.warning) << c.clicks.back();
    }
}

TEST_F(LayoutTest, NewMeldNeedsThreeCardsAndConfirmRefusesAnIncompleteMeld) {
    layoutButton(g, 1);
    click("4S");
    click("5S");
    // Two cards are not enough to start meld 2.
    const Effects incomplete = layoutButton(g, 1);
    EXPECT_EQ(lastLayoutText(incomplete, LayoutElement::label1), "Finish Meld 1");
    EXPECT_EQ(lastLayoutText(incomplete, LayoutElement::warning), "Incomplete Meld");
    click("6S");
    const Effects next = layoutButton(g, 1);
    EXPECT_EQ(lastLayoutText(next, LayoutElement::label1), "Working Meld#  2");
    click("5H");
    click("5C");
    // Meld 2 holds only 5H and 5C, so confirm refuses it and leaves the window open.
    const Effects refused = layoutButton(g, 0);
    EXPECT_EQ(lastLayoutText(refused, LayoutElement::warning), "Meld 2 was invalid");
    EXPECT_NE(findEffect(refused, EffectKind::sound, 2), nullptr);
    EXPECT_TRUE(g.knockLayoutOpen);
    EXPECT_EQ(g.manualMode, 99);
    // The refused meld is emptied, while meld 1's three spades stay placed.
    EXPECT_EQ(g.manual.size[2], 0);
    EXPECT_EQ(g.manual.cardsPlaced, 3);
    // The 5H and 5C are back in the holder.
    const Effect* holder = nullptr;
    for (const Effect& e : refused)
        if (e.kind == EffectKind::holderCards) holder = &e;
    ASSERT_NE(holder, nullptr);
    // Seven of the ten cards are back; the three in meld 1 stay out of the holder.
    EXPECT_EQ(holder->cards.size(), 7u);
    // A second confirm scores with the own meld 4-5-6 of spades.
    const Effects scored = layoutButton(g, 0);
    EXPECT_FALSE(g.knockLayoutOpen);
    EXPECT_EQ(g.meldsChosen, 1);
    const Effect* score = findEffect(scored, EffectKind::score);
    ASSERT_NE(score, nullptr);
    // 7S 5H 5C 8D 10D QD KC = 55 with nothing laid off onto 8-10H, 7-9C, 2-4D.
    EXPECT_EQ(score->score.humanDeadwood, 55);
    // The computer's hand score is the difference, 55 - 1 = 54.
    EXPECT_EQ(score->score.computerHandScore, 54);
}

TEST_F(LayoutTest, AFourthMeldIsRefusedWithoutChangingTheMelds) {
    layoutButton(g, 1);
    // Only the meld counter is set, as if three melds were done; no card is placed, so cardsPlaced
    // shows that the click added nothing.
    g.manual.workingMeld = 4;  // three melds complete
    const Effects fx = click("8D");
    EXPECT_EQ(lastLayoutText(fx, LayoutElement::label1), "3 Melds already chosen");
    EXPECT_EQ(g.manual.cardsPlaced, 0);
    EXPECT_EQ(lastLayoutText(layoutButton(g, 1), LayoutElement::label1), "3 Melds already chosen");
}

TEST_F(LayoutTest, ResetGivesEveryCardBack) {
    layoutButton(g, 1);
    click("4S");
    click("5S");
    click("6S");
    // Reset returns every placed card and starts again at meld 1.
    const Effects fx = layoutButton(g, 3);
    EXPECT_EQ(g.manual.cardsPlaced, 0);
    EXPECT_EQ(g.manual.workingMeld, 1);
    EXPECT_EQ(lastLayoutText(fx, LayoutElement::label1), "Choose your own melds");
    EXPECT_NE(findEffect(fx, EffectKind::layoutRowHide), nullptr);
}

TEST(LayoutWindow, GinKnockAndOklahomaAceShowTheirLines) {
    // Human: A-2-3 clubs, 5-6-7 diamonds, J-Q-K hearts and 4C after taking it.
    const auto human = cards({"AC", "2C", "3C", "5D", "6D", "7D", "JH", "QH", "KH", "9S"});
    const auto computer = cards({"4H", "5H", "6H", "7C", "8C", "9C", "2D", "3D", "8S", "KD"});
    // Each game type, with the upcard the human takes and the two layout lines expected when the
    // human knocks by throwing 9S.
    struct Case {
        int gameType;
        const char* upcard;
        const char* line0;
        const char* line1;
        bool accepted;
    };
    // 4C joins A-2-3 of clubs, so that knock is gin. With AS taken, throwing 9S leaves AS as
    // deadwood 1; the first Oklahoma type refuses this and the second accepts it as equal to its
    // knock value.
    const Case cases[] = {
        {standardKnock, "4C", "Knock Value: 10", "---- Gin ----", true},
        {oklahomaAceGin, "AS", "Knock Value: Gin", "Deadwood : 1", false},
        {oklahomaAceOne, "AS", "Knock Value: 1", "Deadwood : 1", true},
    };
    for (const Case& c : cases) {
        ScriptedMoves moves;
        Game g =
            stackedGame(stackedDeck(human, computer, card(c.upcard), {}, false), false, &moves);
        // The game type is set after the stacked game is built and before the human's first move.
        g.options.gameType = c.gameType;
        mainButtonClick(g);
        discardClick(g);
        // Throwing with the right button is what opens the knock layout here.
        const Effects fx = throwCard(g, card("9S"), MouseButton::right);
        ASSERT_TRUE(g.knockLayoutOpen) << c.upcard;
        EXPECT_EQ(lastLayoutText(fx, LayoutElement::line0), c.line0);
        EXPECT_EQ(lastLayoutText(fx, LayoutElement::line1), c.line1);
        const Effects confirm = layoutButton(g, 0);
        // An accepted knock closes the window; a refused one keeps it open and shows the refusal
        // in label0.
        EXPECT_EQ(g.knockLayoutOpen, !c.accepted) << c.gameType;
        if (!c.accepted) {
            EXPECT_EQ(lastLayoutText(confirm, LayoutElement::label0),
                      "Sorry, deadwood exceeds knock value. Can't Knock.");
        }
    }
}

}  // namespace

namespace {

TEST(LayoutWindow, ComputerKnockMatchedAfterLayoffsIsAnUndercut) {
    // The computer knocks with 8S left (8); the human holds three runs and 8D.
    const auto human = cards({"4S", "5S", "6S", "JS", "QS", "KS", "5H", "6H", "7H", "8D"});
    const auto computer = cards({"8H", "9H", "10H", "7C", "8C", "9C", "2D", "3D", "4D", "8S"});
    ScriptedMoves moves;
    moves.knockNow = [](Game& game) { return game.cardsDealt > 21; };
    Game g =
        stackedGame(stackedDeck(human, computer, card("JC"), cards({"KD"}), true), true, &moves);
    mainButtonClick(g);
    // The second click ends with the computer's knock and opens the layout.
    const Effects fx = mainButtonClick(g);
    ASSERT_TRUE(g.knockLayoutOpen);
    // The human's 8D counts 8, equal to the knocker's 8S, so the margin is 0 and the human
    // undercuts.
    EXPECT_EQ(lastLayoutText(fx, LayoutElement::line1), "HandPoints: 0 Under Cut!");
    const Effects scored = layoutButton(g, 0);
    const Effect* score = findEffect(scored, EffectKind::score);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->score.handWinner, winnerHuman);
    // The human gets a 25 bonus and takes the hand's box.
    EXPECT_EQ(score->score.humanHandBonus, 25);
    EXPECT_EQ(score->score.humanBoxes, 1);
    EXPECT_NE(findEffect(scored, EffectKind::remark, 80), nullptr);
    EXPECT_EQ(g.undercutCount, 1);
    // What the player's history keeps of it: the computer's knock with 8, undercut.
    EXPECT_EQ(g.lastHandEnding.serial, 1);
    EXPECT_FALSE(g.lastHandEnding.humanKnocked);
    EXPECT_EQ(g.lastHandEnding.knockerDeadwood, 8);
    EXPECT_TRUE(g.lastHandEnding.undercut);
    EXPECT_FALSE(g.lastHandEnding.gin);
}

}  // namespace
