#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/game.h"
#include "engine/masterPlayer.h"
#include "engine/masterView.h"
#include "tests/engine/test_cardsText.h"

using namespace corvale::engine;
using corvale::engine::cardText::cards;

namespace {

std::uint64_t maskOf(const std::string& text) {
    const std::vector<int> cs = cards(text);
    return cardMask(cs);
}

MasterView viewOf(const std::string& hand, const std::string& pile, int stockLeft = 25) {
    MasterView v;
    v.hand = maskOf(hand);
    for (int c : cards(pile)) {
        v.pileOrder[++v.pileCount] = c;
        v.pile |= std::uint64_t{1} << (c - 1);
        v.top = c;
    }
    v.stockLeft = stockLeft;
    v.knockValue = 10;
    v.discardsMade = 2 * (30 - stockLeft);
    return v;
}

// Looks at every decision the computer makes and asks the same question of
// a copy of the game in which every card the computer cannot see (the
// human's cards it did not watch being taken, and the stock) is dealt anew.
// The answers must not differ.
struct PeekCheck final : SideMoves {
    mutable Random scramble{99};
    mutable int checked = 0;
    mutable int differences = 0;

    Game reshuffled(const Game& g) const {
        Game other = g;
        std::uint64_t known = 0;
        for (int i = 1; i <= g.humanPickupCount; ++i)
            if (isCard(g.humanPickups[i])) known |= std::uint64_t{1} << (g.humanPickups[i] - 1);
        std::vector<int> hidden;
        std::vector<int*> places;
        for (int s = 1; s <= handSlots; ++s) {
            const int c = other.humanHand[s];
            if (isCard(c) && !(known >> (c - 1) & 1)) {
                hidden.push_back(c);
                places.push_back(&other.humanHand[s]);
            }
        }
        for (int k = g.cardsDealt + 1; k <= deckSize; ++k) {
            hidden.push_back(other.deck[k]);
            places.push_back(&other.deck[k]);
        }
        for (std::size_t i = hidden.size(); i > 1; --i)
            std::swap(hidden[i - 1], hidden[scramble.pickRandom(static_cast<int>(i))]);
        for (std::size_t i = 0; i < hidden.size(); ++i) *places[i] = hidden[i];
        other.humanHandSorted = other.humanHand;
        return other;
    }
    void compare(bool equal) const {
        ++checked;
        if (!equal) ++differences;
    }
    bool takeDiscard(Game& g) const override {
        Game other = reshuffled(g);
        const bool a = masterComputerPlayer().takeDiscard(g);
        compare(a == masterComputerPlayer().takeDiscard(other));
        return a;
    }
    int discardSlot(Game& g) const override {
        Game other = reshuffled(g);
        const int a = masterComputerPlayer().discardSlot(g);
        compare(a == masterComputerPlayer().discardSlot(other));
        return a;
    }
    bool knock(Game& g) const override {
        Game other = reshuffled(g);
        const bool a = masterComputerPlayer().knock(g);
        compare(a == masterComputerPlayer().knock(other));
        return a;
    }
};

}  // namespace

TEST(MasterPlayer, DecidesOnlyOnWhatTheTableShows) {
    PeekCheck check;
    Game g;
    g.reseedEachHand = false;
    g.rng.reseed(17);
    g.computerTraits = masterTraits(4);
    g.computerMoves = &check;
    g.firstHandOfTable = false;
    // The human plays the simple baseline, taking discards now and then, so
    // the computer has pickups to watch.
    int hands = 0;
    for (int step = 0; step < 20000 && hands < 40; ++step) {
        if (g.pending != Pending::none) {
            warningAnswer(g, true);
        } else if (g.knockLayoutOpen) {
            layoutButton(g, 0);
        } else if (!g.handInProgress || g.handOver) {
            mainButtonClick(g);
            ++hands;
        } else if (g.humanCardCount >= 11) {
            const int c = simpleDiscard({g.humanHand.data() + 1, handSlots}, 0);
            holderCardHover(g, c, true);
            holderCardClick(g, c, MouseButton::left);
        } else if (simpleTakes({g.humanHand.data() + 1, handSlots}, g.discardTop) &&
                   !(g.upcardPhase && g.humanPassed)) {
            discardClick(g);
        } else if (g.upcardPhase && g.caption == MainCaption::pass && !g.humanPassed) {
            mainButtonClick(g);
        } else {
            stockClick(g);
        }
    }
    EXPECT_GT(hands, 30);
    EXPECT_GT(check.checked, 500);
    EXPECT_EQ(check.differences, 0);
}

TEST(MasterPlayer, TheViewHoldsTheHumansPickupsButNotTheHiddenCards) {
    Game g;
    g.handInProgress = true;
    // The computer took the upcard, so it threw first: 4S (left lying by the
    // human), the human 5D, the computer 8C (taken by the human), the human JD.
    g.deck[21] = cardFromName("9H");
    g.computerHand[1] = cardFromName("9H");
    g.computerHand[2] = cardFromName("2C");
    g.humanHand[1] = cardFromName("8C");
    g.humanHand[2] = cardFromName("KS");  // never shown
    g.discardsMade = 4;
    const std::vector<int> history = cards("4S 5D 8C JD");
    for (int i = 0; i < 4; ++i) g.discardHistory[i + 1] = history[i];
    const std::vector<int> pile = cards("4S 5D JD");
    for (int i = 0; i < 3; ++i) g.discardPile[i + 1] = pile[i];
    g.discardCount = 3;
    g.discardTop = pile[2];
    const MasterView v = masterViewOfComputer(g, MasterMoment::draw);
    EXPECT_EQ(v.hand, maskOf("9H 2C"));
    EXPECT_EQ(v.opponentHolds, maskOf("8C"));
    EXPECT_EQ(v.opponentThrew, maskOf("5D JD"));
    EXPECT_EQ(v.opponentDeclined, maskOf("4S"));
    EXPECT_EQ(v.top, cardFromName("JD"));
    // After the computer's own discard the parity turns with it.
    g.discardsMade = 5;
    g.discardHistory[5] = cardFromName("2C");
    g.discardPile[4] = g.discardTop = cardFromName("2C");
    g.discardCount = 4;
    g.computerHand[2] = 0;
    const MasterView k = masterViewOfComputer(g, MasterMoment::knock);
    EXPECT_EQ(k.opponentThrew, maskOf("5D JD"));
    EXPECT_EQ(k.opponentHolds, maskOf("8C"));
}

TEST(MasterPlayer, TakesTheCardThatMakesGin) {
    // Runs of clubs and diamonds and three nines; the fourth nine goes gin
    // with the king thrown.
    const MasterView v = viewOf("AC 2C 3C 4D 5D 6D 9S 9H 9C KH", "2S 9D");
    for (int m = 1; m <= 4; ++m) {
        EXPECT_TRUE(masterTakes(v, masterTraits(m))) << "master " << m;
        MasterView after = v;
        after.hand |= maskOf("9D");
        after.justTaken = cardFromName("9D");
        EXPECT_EQ(masterDiscard(after, masterTraits(m)), cardFromName("KH")) << "master " << m;
    }
}

TEST(MasterPlayer, NeverFeedsAVisibleMeldWhenASafeCardOfEqualValueExists) {
    struct Case {
        const char* hand;     // eleven cards
        const char* holds;    // taken from the pile by the other side
        const char* feeding;  // completes one of its melds
        const char* safe;     // same value, completes nothing it shows
    };
    const Case cases[] = {
        // It took the five and six of hearts: the seven of hearts is wanted.
        {"AC 2C 3C 4D 5D 6D 9S 9H 9C 7H 7S", "5H 6H", "7H", "7S"},
        // It took two queens: the third queen is wanted, the jack of clubs is not.
        {"AC 2C 3C 4D 5D 6D 8S 8H 8C QS JC", "QD QH", "QS", "JC"},
        // It took the eight and nine of spades: the ten of spades completes the run.
        {"2C 3C 4C 5D 6D 7D AS AH AD 10S KD", "8S 9S", "10S", "KD"},
    };
    for (const Case& c : cases) {
        for (const int stockLeft : {25, 12, 4}) {
            MasterView v = viewOf(c.hand, "3H 4H", stockLeft);
            v.opponentHolds = maskOf(c.holds);
            const int thrown = masterDiscard(v, masterTraits(4));
            EXPECT_NE(thrown, cardFromName(c.feeding)) << c.hand << ", stock " << stockLeft;
            EXPECT_EQ(thrown, cardFromName(c.safe)) << c.hand << ", stock " << stockLeft;
        }
    }
}

TEST(MasterPlayer, KnocksWithDeadwoodOneEarlyAndWaitsForNothingWithGin) {
    for (int m = 1; m <= 4; ++m) {
        MasterView early = viewOf("AC 2C 3C 4D 5D 6D 9S 9H 9C AH", "KS", 28);
        early.discardsMade = 3;
        EXPECT_TRUE(masterKnocks(early, masterTraits(m))) << "master " << m;
        MasterView gin = viewOf("AC 2C 3C 4D 5D 6D 9S 9H 9C 9D", "KS", 10);
        EXPECT_TRUE(masterKnocks(gin, masterTraits(m))) << "master " << m;
        MasterView over = viewOf("AC 2C 3C 4D 5D 6D 9S 9H 2S JH", "KS", 28);
        EXPECT_FALSE(masterKnocks(over, masterTraits(m))) << "master " << m;
    }
    // Late in the hand the strongest master keeps a count of nine rather than
    // risk the undercut.
    MasterView late = viewOf("AC 2C 3C 4D 5D 6D 9S 9H 9C 9D", "KS", 6);
    late.hand = maskOf("AC 2C 3C 4D 5D 6D 7S 8S 9S 9D");
    late.discardsMade = 24;
    EXPECT_FALSE(masterKnocks(late, masterTraits(4)));
}

TEST(MasterPlayer, HintNamesTheStrongestMastersMove) {
    Game g;
    g.handInProgress = true;
    g.deck[21] = cardFromName("9D");
    const std::vector<int> hand = cards("AC 2C 3C 4D 5D 6D 9S 9H 9C KH");
    for (std::size_t k = 0; k < hand.size(); ++k) g.humanHand[k + 1] = hand[k];
    g.humanCardCount = 10;
    g.discardCount = 1;
    g.discardPile[1] = cardFromName("9D");
    g.discardTop = g.discardPile[1];
    g.cardsDealt = 21;
    EXPECT_EQ(masterHint(g), "Take the discard");
    g.discardPile[1] = g.discardTop = cardFromName("QS");
    g.deck[21] = cardFromName("QS");
    EXPECT_EQ(masterHint(g), "Draw from the stock");
    // Eleven cards with the nine of diamonds: throw the king and go gin.
    g.humanHand[11] = cardFromName("9D");
    g.humanCardCount = 11;
    EXPECT_EQ(masterHint(g), "Knock");
    g.humanKnocks = true;
    EXPECT_EQ(masterHint(g), "Discard K\u2665");
    g.handInProgress = false;
    EXPECT_EQ(masterHint(g), "");
}
