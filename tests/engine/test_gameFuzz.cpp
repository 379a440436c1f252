// Random presses of every control, legal or not, against the real computer
// player: after each input every card is still in exactly one place and the
// counts agree with the hands.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/cards.h"
#include "engine/game.h"

using namespace corvale::engine;

namespace {

// Returns "" when every card 1..52 is in exactly one place and the counts, the pile top and
// cardsDealt agree. Otherwise it returns a message for the first fault found. A card's place is a
// hand slot, the pile up to discardCount, or the deck above cardsDealt.
std::string checkCards(const Game& g) {
    // Before the first deal nothing has been placed, so there is nothing to check.
    if (!g.handInProgress && g.cardsDealt == 0) return {};
    // Indexed by card number, so slot 0 stays unused.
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
    // Deck slots above cardsDealt are the undealt stock. For example, cardsDealt 21 leaves slots
    // 22..52, which is 31 cards.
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
    // Only while the computer is thinking may it hold a count other than ten, such as the eleven
    // it holds between drawing and discarding.
    if (computer != 10 && !g.computerThinking)
        return "computer left with " + std::to_string(computer) + " cards";
    if (g.discardTop != (g.discardCount ? g.discardPile[g.discardCount] : 0))
        return "discard top out of step";
    // 21 is the count right after a deal; more than 52 would mean cards were dealt that do not
    // exist.
    if (g.cardsDealt > 52 || g.cardsDealt < 21) return "cardsDealt " + std::to_string(g.cardsDealt);
    return {};
}

// One random press of some control (some presses are two inputs); returns the
// effects of its inputs in order.
Effects pressAtRandom(Game& g, Random& pick) {
    Effects out;
    const auto add = [&out](const Effects& fx) { out.insert(out.end(), fx.begin(), fx.end()); };
    // `card` can be any card, so many presses name a card the human does not hold. `handCard`
    // comes from slot 1..11 and is 0 when that slot is empty, in which case `card` is used
    // instead.
    const int card = 1 + pick.pickRandom(52);
    const int handCard = g.humanHand[1 + pick.pickRandom(11)];
    // Cases 3 and 4 share one branch, so a hover followed by a click is twice as likely as any
    // other single press.
    switch (pick.pickRandom(12)) {
        case 0:
            add(mainButtonClick(g));
            break;
        case 1:
            add(stockClick(g));
            break;
        case 2:
            add(discardClick(g));
            break;
        case 3:
        case 4:
            add(holderCardHover(g, handCard ? handCard : card, pick.pickRandom(4) != 0));
            add(holderCardClick(g, handCard ? handCard : card,
                                pick.pickRandom(5) == 0 ? MouseButton::right : MouseButton::left));
            break;
        case 5:
            add(holderCardClick(g, card, MouseButton::left));
            break;
        case 6:
            add(layoutButton(g, pick.pickRandom(5)));
            break;
        case 7:
            add(warningAnswer(g, pick.pickRandom(2) == 0));
            break;
        case 8:
            add(idleSecond(g));
            break;
        case 9:
            if (pick.pickRandom(20) == 0) {
                add(endButtonClick(g));
                add(warningAnswer(g, false));
            }
            break;
        case 10:
            if (g.knockLayoutOpen) add(layoutButton(g, 0));
            break;
        default:
            // Outside a hand, or once it is over, this press starts the next hand, which keeps the
            // run from idling between hands.
            if (!g.handInProgress || g.handOver) add(mainButtonClick(g));
            break;
    }
    return out;
}

TEST(GameFuzz, RandomInputsKeepEveryCardInOnePlace) {
    Game g;
    // Fixed seeds make the 60000 presses repeat exactly, so a failing step can be replayed.
    g.reseedEachHand = false;
    g.rng.reseed(2024);
    g.firstHandOfTable = false;
    Random pick(99);
    int handsScored = 0;
    for (int step = 0; step < 60000; ++step) {
        pressAtRandom(g, pick);
        const std::string fault = checkCards(g);
        ASSERT_EQ(fault, "") << "after step " << step;
        // Kept from the last step for the check after the loop.
        handsScored = g.handsScoredCount;
        // The manual layout never holds more than 11 cards, and its working meld stays in 1..4.
        ASSERT_LE(g.manual.cardsPlaced, 11);
        ASSERT_TRUE(g.manual.workingMeld >= 1 && g.manual.workingMeld <= 4);
    }
    // The fuzzing reached the ends of hands, not only their starts.
    EXPECT_GT(handsScored, 20);
}

// What an input leaves of the game, for comparing two games.
std::string stateOf(const Game& g) {
    // Builds one line from the hand state name, every slot of both hands and the pile, and the
    // listed counters. Two games whose lines match agree on all of these.
    std::string s = handStateName(g);
    const auto add = [&s](int value) { s += " " + std::to_string(value); };
    for (int k = 1; k <= handSlots; ++k) add(g.humanHand[k]), add(g.computerHand[k]);
    for (int k = 1; k <= discardPileSize; ++k) add(g.discardPile[k]);
    for (const int v : {g.cardsDealt,
                        g.discardCount,
                        g.discardTop,
                        g.humanCardCount,
                        g.computerCardCount,
                        g.humanCardsHeld,
                        g.humanHandPoints,
                        static_cast<int>(g.caption),
                        static_cast<int>(g.pending),
                        g.mainButtonsEnabled ? 1 : 0,
                        g.humanKnocks ? 1 : 0,
                        g.computerKnocks ? 1 : 0,
                        g.raisedCard,
                        g.manual.cardsPlaced,
                        g.manual.workingMeld,
                        static_cast<int>(g.manualMode),
                        g.humanDeadwood,
                        g.computerDeadwood,
                        g.humanGameTotal,
                        g.computerGameTotal,
                        g.handsPlayed,
                        g.handsScoredCount,
                        g.idleSeconds})
        add(v);
    return s;
}

bool sameEffect(const Effect& a, const Effect& b) {
    return a.kind == b.kind && a.card == b.card && a.from == b.from && a.to == b.to &&
           a.slot == b.slot && a.faceUp == b.faceUp && a.code == b.code && a.side == b.side &&
           a.group == b.group && a.mark == b.mark && a.flag == b.flag && a.text == b.text &&
           a.text2 == b.text2 && a.cards == b.cards && a.score == b.score;
}

// A reader that asks for a few kinds of effect gets exactly those of the full
// lists, and the game goes on as if every effect were made.
TEST(GameFuzz, EffectsLeftUnmadeChangeNothingElse) {
    const std::uint64_t kinds =
        effectKindBit(EffectKind::move) | effectKindBit(EffectKind::warning) |
        effectKindBit(EffectKind::score) | effectKindBit(EffectKind::tableClear);
    // Both games and both pickers start from the same seeds, so the two runs get identical presses
    // for as long as their states stay equal.
    const auto fresh = [] {
        Game g;
        g.reseedEachHand = false;
        g.rng.reseed(77);
        g.firstHandOfTable = false;
        return g;
    };
    Game full = fresh();
    Game some = fresh();
    Random pickFull(5);
    Random pickSome(5);
    for (int step = 0; step < 20000; ++step) {
        const Effects all = pressAtRandom(full, pickFull);
        Effects made;
        {
            // While the guard lives, only the four kinds in `kinds` are made. Its scope ends
            // before the comparison, and the final check confirms it restored madeEffectKinds.
            const OnlyEffectKinds only(kinds);
            made = pressAtRandom(some, pickSome);
        }
        Effects expected;
        // The full list filtered by the same bit mask, in order, is what the limited run must
        // return.
        for (const Effect& e : all)
            if (effectKindBit(e.kind) & kinds) expected.push_back(e);
        ASSERT_EQ(made.size(), expected.size()) << "after step " << step;
        for (std::size_t i = 0; i < made.size(); ++i)
            ASSERT_TRUE(sameEffect(made[i], expected[i])) << "after step " << step;
        // Leaving the other effects unmade must not change anything the game itself keeps.
        ASSERT_EQ(stateOf(some), stateOf(full)) << "after step " << step;
    }
    EXPECT_GT(full.handsScoredCount, 5);
    EXPECT_EQ(madeEffectKinds, allEffectKinds);  // the guard put the kinds back
}

}  // namespace
