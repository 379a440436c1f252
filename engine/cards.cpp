#include "engine/cards.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <vector>

namespace corvale::engine {

CardCodes buildCardCodes() {
    CardCodes codes{};
    for (int n = 1; n <= 52; ++n) codes[n] = cardCode(n);
    return codes;
}

namespace {
constexpr std::string_view rankNames[] = {"",  "A", "2", "3",  "4", "5", "6",
                                          "7", "8", "9", "10", "J", "Q", "K"};
constexpr char suitLetters[] = {'?', 'C', 'D', 'S', 'H'};
}  // namespace

std::string cardName(int card) {
    if (!isCard(card)) return "--";
    std::string name(rankNames[cardRank(card)]);
    name += suitLetters[cardSuit(card)];
    return name;
}

int cardFromName(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) return 0;
    const char suitChar = static_cast<char>(std::toupper(static_cast<unsigned char>(name.back())));
    int suit = 0;
    for (int s = 1; s <= 4; ++s)
        if (suitLetters[s] == suitChar) suit = s;
    if (suit == 0) return 0;
    std::string rankText;
    for (char c : name.substr(0, name.size() - 1))
        rankText += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (rankText == "T") rankText = "10";
    for (int r = 1; r <= 13; ++r)
        if (rankNames[r] == rankText) return cardOf(suit, r);
    return 0;
}

int handPoints(std::span<const int> cards) {
    int total = 0;
    for (int c : cards)
        if (isCard(c)) total += cardValue(c);
    return total;
}

namespace {
// entries: scratch of at least out.size() ints.
void permuteInto(Random& random, std::span<int> out, int* entries) {
    const int count = static_cast<int>(out.size());
    // The entries still empty, in order; the r-th of them takes the next number.
    int left = count;
    for (int k = 0; k < count; ++k) entries[k] = k;
    for (int& e : out) e = -1;
    for (int i = 1; i <= count; ++i) {
        int r = 0;
        do {
            r = 1 + random.pickRandom(count - i);
        } while (r < 1 || r > left);
        out[entries[r - 1]] = i;
        std::copy(entries + r, entries + left, entries + r - 1);
        --left;
    }
}
}  // namespace

void makePermutation(Random& random, std::span<int> out) {
    if (out.size() <= 64) {
        std::array<int, 64> entries{};
        permuteInto(random, out, entries.data());
    } else {
        std::vector<int> entries(out.size());
        permuteInto(random, out, entries.data());
    }
}

Deck shuffleDeck(Random& random) {
    Deck deck{};
    makePermutation(random, std::span<int>(deck).subspan(1));
    return deck;
}

std::string stockCaption(int cardsDealt) {
    // Made in one piece: the table shows it after every draw and discard.
    static constexpr char prefix[] = "       Cards in Stock ";
    char text[sizeof prefix + 12];
    std::memcpy(text, prefix, sizeof prefix - 1);
    const auto end =
        std::to_chars(text + sizeof prefix - 1, text + sizeof text, 52 - cardsDealt).ptr;
    return std::string(text, end);
}

}  // namespace corvale::engine
