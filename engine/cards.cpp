#include "engine/cards.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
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

// k-th set bit (from 0) of each byte value: selectInByte[k * 256 + byte].
constexpr std::array<std::uint8_t, 2048> selectInByte = [] {
    std::array<std::uint8_t, 2048> t{};
    for (int b = 0; b < 256; ++b) {
        int k = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (b >> bit & 1)
                t[static_cast<std::size_t>(k++ * 256 + b)] = static_cast<std::uint8_t>(bit);
    }
    return t;
}();

constexpr std::uint64_t byteOnes = 0x0101010101010101ULL;

// Byte i of the answer: the set bits of x in bytes 0..i (byte-wise counts
// summed in one multiply).
std::uint64_t bitsUpToEachByte(std::uint64_t x) {
    std::uint64_t s = x - ((x & 0xAAAAAAAAAAAAAAAAULL) >> 1);
    s = (s & 0x3333333333333333ULL) + ((s >> 2) & 0x3333333333333333ULL);
    return ((s + (s >> 4)) & 0x0F0F0F0F0F0F0F0FULL) * byteOnes;
}

// Bit number of the k-th (from 0) set bit of x, x holding more than k bits;
// upTo = bitsUpToEachByte(x). The byte is found by a byte-wise comparison
// (broadword selection, no loops, no jumps).
int kthSetBit(std::uint64_t x, std::uint64_t upTo, int k) {
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const std::uint64_t kk = static_cast<std::uint64_t>(k) * byteOnes;
    const std::uint64_t atMost = ((((kk | highs) - (upTo & ~highs)) ^ upTo ^ kk) & highs);
    const int byte = static_cast<int>(((atMost >> 7) * byteOnes >> 53) & ~std::uint64_t{7});
    const int before = static_cast<int>((upTo << 8) >> byte & 0xFF);
    return byte + selectInByte[static_cast<std::size_t>((k - before) * 256) + (x >> byte & 0xFF)];
}

// The same permutation as permuteInto, the empty entries kept as a bit mask
// (a deck is shuffled every hand; moving the list of empty entries cost more
// than the random numbers).
void permuteSmall(Random& random, std::span<int> out) {
    const int count = static_cast<int>(out.size());
    std::uint64_t empty = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    // The source works on a copy held in registers and is written back once.
    // pickRandom(count - i) lies in 0 .. count - i - 1 (0 at the last step),
    // so r never leaves 1 .. left (the entries still empty) and the draw is
    // never repeated as it is in permuteInto.
    Random source = random;
    // The byte counts follow the mask: an entry taken lowers the counts of its
    // byte and of every byte above.
    std::uint64_t upTo = bitsUpToEachByte(empty);
    for (int i = 1; i <= count; ++i) {
        const int r = 1 + source.pickRandom(count - i);
        const int at = kthSetBit(empty, upTo, r - 1);
        out[static_cast<std::size_t>(at)] = i;
        empty &= ~(std::uint64_t{1} << at);
        upTo -= byteOnes << (at & ~7);
    }
    random = source;
}
}  // namespace

void makePermutation(Random& random, std::span<int> out) {
    if (out.size() <= 64) {
        permuteSmall(random, out);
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
