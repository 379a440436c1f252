/*
 * Two checks over a game state each return an empty string when everything holds, or a short
 * message naming the first failure met. cardInvariantFault tallies where every card sits: the hand
 * slots, discard entries 1..discardCount and undealt deck entries after cardsDealt. It then checks
 * that each card 1..52 occurs once and that counts, hand sizes and the discard top agree.
 * scoreArithmeticFault replays the standard pad's running totals hand by hand and compares them
 * with the stored records and game totals.
 */
#include "tools/cardInvariant.h"

#include <array>

namespace corvale::tools {

std::string cardInvariantFault(const engine::Game& g) {
    if (g.cardsDealt == 0) return {};  // nothing dealt yet (a network hand waits for its deck)
    // Index 0 stays unused so card numbers index the array directly.
    std::array<int, 53> seen{};
    int human = 0;
    int computer = 0;
    // An out-of-range card returns its message before touching seen, so the array is never indexed
    // outside 1..52.
    auto count = [&](int card) -> std::string {
        if (card < 1 || card > 52) return "card number " + std::to_string(card) + " in play";
        ++seen[card];
        return {};
    };
    for (int s = 1; s <= engine::handSlots; ++s) {
        if (g.humanHand[s]) {
            if (auto f = count(g.humanHand[s]); !f.empty()) return f;
            ++human;
        }
        if (g.computerHand[s]) {
            if (auto f = count(g.computerHand[s]); !f.empty()) return f;
            ++computer;
        }
    }
    // Both counts are range-checked here because they bound the loops over discardPile and deck
    // below.
    if (g.discardCount < 0 || g.discardCount > 52) return "discard count out of range";
    if (g.cardsDealt < 0 || g.cardsDealt > 52) return "cardsDealt " + std::to_string(g.cardsDealt);
    for (int k = 1; k <= g.discardCount; ++k)
        if (auto f = count(g.discardPile[k]); !f.empty()) return f;
    // Entries cardsDealt+1..52 are the undealt stock; with cardsDealt 21, 31 cards remain there.
    for (int k = g.cardsDealt + 1; k <= 52; ++k)
        if (auto f = count(g.deck[k]); !f.empty()) return f;
    // A count of 0 means a card is in no place; 2 or more means it is in several.
    for (int c = 1; c <= 52; ++c)
        if (seen[c] != 1)
            return "card " + std::to_string(c) + " is in " + std::to_string(seen[c]) + " places";
    if (human != g.humanCardCount)
        return "human holds " + std::to_string(human) + ", count says " +
               std::to_string(g.humanCardCount);
    if (computer != g.computerCardCount)
        return "computer holds " + std::to_string(computer) + ", count says " +
               std::to_string(g.computerCardCount);
    if (human < 10 || human > 11 || computer < 10 || computer > 11)
        return "hands of " + std::to_string(human) + " and " + std::to_string(computer) + " cards";
    if (g.discardTop != (g.discardCount ? g.discardPile[g.discardCount] : 0))
        return "discard top out of step";
    // Once each card sits in exactly one place, cardsDealt equals hand cards plus discards, which
    // is already at least 20 after the size check. The bar of 21 needs one more card, for example
    // 10+10 with one discard, or 10+11 with an empty pile.
    if (g.cardsDealt < 21) return "cardsDealt " + std::to_string(g.cardsDealt);
    return {};
}

std::string scoreArithmeticFault(const engine::Game& g) {
    if (g.handsPlayed < 0 || g.handsPlayed > engine::maxHandsPerGame)
        return "handsPlayed " + std::to_string(g.handsPlayed);
    if (g.options.hollywoodScoring) return {};  // the Hollywood pad keeps its own totals
    int human = 0;
    int computer = 0;
    // For example, hands worth 10 and 25 points to one side must carry running totals of 10 and
    // then 35.
    for (int n = 1; n <= g.handsPlayed; ++n) {
        const auto& h = g.handRecordsHuman[n];
        const auto& c = g.handRecordsComputer[n];
        if (h.points < 0 || c.points < 0) return "negative points in hand " + std::to_string(n);
        human += h.points;
        computer += c.points;
        if (h.total != human || c.total != computer)
            return "running total of hand " + std::to_string(n) + " is " + std::to_string(h.total) +
                   "/" + std::to_string(c.total) + ", the sum " + std::to_string(human) + "/" +
                   std::to_string(computer);
    }
    // With no hand played, the game totals are not compared.
    if (g.handsPlayed > 0 && (g.humanGameTotal != human || g.computerGameTotal != computer))
        return "game totals " + std::to_string(g.humanGameTotal) + "/" +
               std::to_string(g.computerGameTotal) + " against hand sums " + std::to_string(human) +
               "/" + std::to_string(computer);
    return {};
}

}  // namespace corvale::tools
