// Random presses of every control, legal or not, against the real computer
// player: after each input every card is still in exactly one place and the
// counts agree with the hands.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/cards.h"
#include "engine/game.h"

using namespace corvale::engine;

namespace {

std::string checkCards(const Game& g) {
    if (!g.handInProgress && g.cardsDealt == 0) return {};
    std::array<int, 53> seen{};
    int human = 0;
    int computer = 0;
    for (int s = 1; s <= handSlots; ++s) {
        if (g.humanHand[s]) {
            ++seen[g.humanHand[s]];
            ++human;
        }
        if (g.computerHand[s]) {
            ++seen[g.computerHand[s]];
            ++computer;
        }
    }
    for (int k = 1; k <= g.discardCount; ++k) ++seen[g.discardPile[k]];
    for (int k = g.cardsDealt + 1; k <= 52; ++k) ++seen[g.deck[k]];
    for (int c = 1; c <= 52; ++c)
        if (seen[c] != 1)
            return "card " + std::to_string(c) + " is in " + std::to_string(seen[c]) + " places";
    if (human != g.humanCardCount)
        return "human holds " + std::to_string(human) + ", count says " +
               std::to_string(g.humanCardCount);
    if (computer != g.computerCardCount)
        return "computer holds " + std::to_string(computer) + ", count says " +
               std::to_string(g.computerCardCount);
    if (computer != 10 && !g.computerThinking)
        return "computer left with " + std::to_string(computer) + " cards";
    if (g.discardTop != (g.discardCount ? g.discardPile[g.discardCount] : 0))
        return "discard top out of step";
    if (g.cardsDealt > 52 || g.cardsDealt < 21) return "cardsDealt " + std::to_string(g.cardsDealt);
    return {};
}

TEST(GameFuzz, RandomInputsKeepEveryCardInOnePlace) {
    Game g;
    g.reseedEachHand = false;
    g.rng.reseed(2024);
    g.firstHandOfTable = false;
    Random pick(99);
    int handsScored = 0;
    for (int step = 0; step < 60000; ++step) {
        const int card = 1 + pick.pickRandom(52);
        const int handCard = g.humanHand[1 + pick.pickRandom(11)];
        switch (pick.pickRandom(12)) {
            case 0:
                mainButtonClick(g);
                break;
            case 1:
                stockClick(g);
                break;
            case 2:
                discardClick(g);
                break;
            case 3:
            case 4:
                holderCardHover(g, handCard ? handCard : card, pick.pickRandom(4) != 0);
                holderCardClick(g, handCard ? handCard : card,
                                pick.pickRandom(5) == 0 ? MouseButton::right : MouseButton::left);
                break;
            case 5:
                holderCardClick(g, card, MouseButton::left);
                break;
            case 6:
                layoutButton(g, pick.pickRandom(5));
                break;
            case 7:
                warningAnswer(g, pick.pickRandom(2) == 0);
                break;
            case 8:
                idleSecond(g);
                break;
            case 9:
                if (pick.pickRandom(20) == 0) {
                    endButtonClick(g);
                    warningAnswer(g, false);
                }
                break;
            case 10:
                if (g.knockLayoutOpen) layoutButton(g, 0);
                break;
            default:
                if (!g.handInProgress || g.handOver) mainButtonClick(g);
                break;
        }
        const std::string fault = checkCards(g);
        ASSERT_EQ(fault, "") << "after step " << step;
        handsScored = g.handsScoredCount;
        ASSERT_LE(g.manual.cardsPlaced, 11);
        ASSERT_TRUE(g.manual.workingMeld >= 1 && g.manual.workingMeld <= 4);
    }
    // The fuzzing reached the ends of hands, not only their starts.
    EXPECT_GT(handsScored, 20);
}

}  // namespace
