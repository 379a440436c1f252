#pragma once

// Cards are whole numbers 1..52: clubs 1..13, diamonds 14..26, spades 27..39,
// hearts 40..52, and within a suit ace (rank 1, always low) up to king (13).
// 0 stands for "no card" in hand slots and piles.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/random.h"

namespace corvale::engine {

enum Suit { suitClubs = 1, suitDiamonds = 2, suitSpades = 3, suitHearts = 4 };

constexpr int cardSuit(int card) {
    return (card - 1) / 13 + 1;
}
constexpr int cardRank(int card) {
    return (card - 1) % 13 + 1;
}
// Suit index × 100 + rank: 101..113, 201..213, 301..313, 401..413.
constexpr int cardCode(int card) {
    return cardSuit(card) * 100 + cardRank(card);
}
// Ace 1, two to ten face value, jack, queen and king 10.
constexpr int cardValue(int card) {
    return cardRank(card) < 10 ? cardRank(card) : 10;
}
constexpr int rankValue(int rank) {
    return rank < 10 ? rank : 10;
}
constexpr int cardOf(int suit, int rank) {
    return (suit - 1) * 13 + rank;
}
constexpr bool isCard(int card) {
    return card >= 1 && card <= 52;
}
constexpr bool isCardCode(int code) {
    return code / 100 >= 1 && code / 100 <= 4 && code % 100 >= 1 && code % 100 <= 13;
}
// 0 for anything that is not a card code.
constexpr int cardFromCode(int code) {
    return isCardCode(code) ? cardOf(code / 100, code % 100) : 0;
}

// cardCodes(1..52); entry 0 unused.
using CardCodes = std::array<int, 53>;
CardCodes buildCardCodes();

// Short names for logs, tests and the simulator: "AC", "10D", "QS", "KH".
std::string cardName(int card);
// Accepts the names above (also "TD" for ten, lower case); 0 when not a card.
int cardFromName(std::string_view name);

// Total value of the cards given (0 entries skipped).
int handPoints(std::span<const int> cards);

// A random permutation of 1..out.size() into out, by the game's own method:
// clear every entry, then for i = 1..count put i into the r-th still-empty
// entry with r = 1 + pickRandom(count - i). (So the last card always lands in
// the last empty entry, and no earlier card ever does.)
void makePermutation(Random& random, std::span<int> out);

// The 52 cards in dealing order, entries 1..52 (entry 0 unused).
using Deck = std::array<int, 53>;
Deck shuffleDeck(Random& random);

// "       Cards in Stock " followed by the number of cards left in the stock.
std::string stockCaption(int cardsDealt);
// Top visible stock picture (5 down to 0): one of the five upper pictures
// disappears with every fifth stock draw.
constexpr int stockPictureAfter(int stockDraws) {
    const int p = 5 - stockDraws / 5;
    return p < 0 ? 0 : p;
}
// Discard pile picture steps (0..5): one more step with every fifth discard.
constexpr int discardPictureStepAfter(int discardsMade) {
    const int s = discardsMade / 5;
    return s > 5 ? 5 : s;
}

}  // namespace corvale::engine
