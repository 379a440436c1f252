#include "engine/masterPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/arrangement.h"
#include "engine/cards.h"

namespace corvale::engine {

namespace {
using Mask = std::uint64_t;

constexpr Mask allCards = (Mask{1} << 52) - 1;

constexpr Mask bitOf(int card) {
    return Mask{1} << (card - 1);
}

constexpr Mask ranksUpTo(int highest) {
    Mask m = 0;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= highest; ++rank) m |= bitOf(cardOf(suit, rank));
    return m;
}

constexpr Mask ranksFrom(int lowest) {
    return allCards & ~ranksUpTo(lowest - 1);
}

int lowestCard(Mask m) {
    return std::countr_zero(m) + 1;
}

int count(Mask m) {
    return std::popcount(m);
}

// Cards one or two ranks from a card of `h` in its suit, or of a rank held.
Mask neighbours(Mask h) {
    Mask m = 0;
    m |= (h << 1) & ~ranksUpTo(1);
    m |= (h << 2) & ~ranksUpTo(2);
    m |= (h >> 1) & ~ranksFrom(13);
    m |= (h >> 2) & ~ranksFrom(12);
    m |= (h << 13) | (h << 26) | (h << 39) | (h >> 13) | (h >> 26) | (h >> 39);
    return m & allCards & ~h;
}

// How a trait set plays.
struct Skill {
    double lookAhead;    // weight of what the next draw brings
    double safety;       // weight of the danger of feeding the other side
    bool readsOpponent;  // uses what the other side threw and let lie
    double noise;        // spread of its misjudgements, in deadwood points
    int memory;          // pile cards it remembers, newest first
    double knockCare;    // 0: knocks whenever it may; 1: weighs the undercut
};

Skill skillOf(const Traits& t) {
    auto f = [](int trait) { return std::clamp(trait, 0, 10) / 10.0; };
    Skill s;
    s.lookAhead = 0.6 * f(t.intelligence);
    s.safety = 0.3 * f(t.intuition);
    s.readsOpponent = t.intuition >= 5;
    s.noise = 4.0 * (1.0 - f(t.luck));
    s.memory = 2 + 3 * std::clamp(t.recall, 0, 10);
    s.knockCare = f(t.boldness);
    return s;
}

// What the side knows of the cards it cannot see.
struct Knowledge {
    Mask unknown = 0;  // in the stock or the other hand
    Mask oppHolds = 0;
    Mask oppThrew = 0;
    Mask oppDeclined = 0;
    int unknownCount = 1;
    double oppShare = 0;  // chance that an unknown card is in the other hand
};

Knowledge knowledgeOf(const MasterView& v, const Skill& s) {
    Knowledge k;
    Mask remembered = 0;
    for (int i = v.pileCount; i >= 1 && i > v.pileCount - s.memory; --i)
        remembered |= bitOf(v.pileOrder[i]);
    k.oppHolds = v.opponentHolds & ~v.hand;
    k.unknown = allCards & ~v.hand & ~remembered & ~k.oppHolds;
    k.unknownCount = std::max(1, count(k.unknown));
    k.oppThrew = v.opponentThrew;
    k.oppDeclined = v.opponentDeclined;
    const int oppUnknown = std::max(0, 10 - count(k.oppHolds));
    k.oppShare = std::min(1.0, static_cast<double>(oppUnknown) / k.unknownCount);
    return k;
}

// A small deterministic generator for the judgement noise, seeded from the
// view, so equal views give equal decisions.
struct Jitter {
    std::uint64_t state;
    double next() {
        state += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        // Sum of two uniforms: a cheap bell between -1 and 1.
        const double a = static_cast<double>(z >> 40) / static_cast<double>(1 << 24);
        const double b = static_cast<double>(z & 0xffffff) / static_cast<double>(1 << 24);
        return a + b - 1.0;
    }
};

Jitter jitterOf(const MasterView& v, int salt) {
    std::uint64_t h = v.hand * 0x2545f4914f6cdd1dULL ^ v.pile * 0x9e3779b97f4a7c15ULL;
    h ^= static_cast<std::uint64_t>(v.discardsMade * 131 + v.top * 7 + salt) << 52;
    return Jitter{h};
}

struct Outlook {
    double improvement = 0;  // expected deadwood saved by the next stock draw
};

// What one more stock draw does for the ten cards `h` (deadwood `dw`).
Outlook outlookOf(Mask h, int dw, const Knowledge& k) {
    Outlook o;
    int minRemove = dw;
    for (Mask rest = h; rest; rest &= rest - 1)
        minRemove = std::min(minRemove, lowestDeadwood(h & ~(rest & (0 - rest))));
    const Mask related = neighbours(h) & k.unknown;
    double gained = 0;
    // A card that joins nothing only replaces the worst card.
    for (Mask rest = k.unknown & ~related; rest; rest &= rest - 1) {
        const int after = std::min(dw, minRemove + cardValue(lowestCard(rest)));
        gained += dw - after;
    }
    for (Mask rest = related; rest; rest &= rest - 1) {
        const int u = lowestCard(rest);
        const Mask with = h | bitOf(u);
        int best = dw;
        for (Mask drop = h; drop; drop &= drop - 1)
            best = std::min(best, lowestDeadwood(with & ~(drop & (0 - drop))));
        gained += dw - best;
    }
    o.improvement = gained / k.unknownCount;
    return o;
}

// What holding the ten cards `h` at the end of a turn is worth, in deadwood
// points: lower is better. The deadwood now, less part of what the next stock
// draw saves on average over the cards still live (a hand waiting on many
// live cards is worth more than its count says; weighing it fully would hold
// on to high cards too long against a side that knocks early).
double handCost(Mask h, const Knowledge& k, const Skill& s) {
    const int dw = lowestDeadwood(h);
    if (s.lookAhead <= 0) return dw;
    return dw - s.lookAhead * outlookOf(h, dw, k).improvement;
}

// The chance that the other side uses card `c` in a meld when it is thrown.
double feedChance(int c, const Knowledge& k, const Skill& s) {
    const int suit = cardSuit(c);
    const int rank = cardRank(c);
    auto chanceOf = [&](int card) -> double {
        const Mask b = bitOf(card);
        if (k.oppHolds & b) return 1.0;
        if (k.unknown & b) return k.oppShare;
        return 0.0;
    };
    // Sets: two more of the rank in the other hand.
    std::array<double, 3> p{};
    int n = 0;
    for (int other = 1; other <= 4; ++other)
        if (other != suit) p[n++] = chanceOf(cardOf(other, rank));
    double set = p[0] * p[1] + p[0] * p[2] + p[1] * p[2] - 2 * p[0] * p[1] * p[2];
    // Runs: the two cards beside it, below it or above it.
    auto at = [&](int r) { return (r >= 1 && r <= 13) ? chanceOf(cardOf(suit, r)) : 0.0; };
    double run =
        at(rank - 2) * at(rank - 1) + at(rank - 1) * at(rank + 1) + at(rank + 1) * at(rank + 2);
    if (s.readsOpponent) {
        // It threw or let lie a card of this rank: it is not collecting them.
        Mask sameRank = 0;
        for (int other = 1; other <= 4; ++other) sameRank |= bitOf(cardOf(other, rank));
        if ((k.oppThrew | k.oppDeclined) & sameRank & ~bitOf(c)) set *= 0.35;
        Mask beside = 0;
        if (rank > 1) beside |= bitOf(cardOf(suit, rank - 1));
        if (rank < 13) beside |= bitOf(cardOf(suit, rank + 1));
        if ((k.oppThrew | k.oppDeclined) & beside) run *= 0.5;
    }
    return std::min(1.0, set + run);
}

// The cost of throwing `c` now: what feeding the other side is likely worth.
double feedCost(int c, const Knowledge& k, const Skill& s, const MasterView& v) {
    if (s.safety <= 0) return 0;
    const double stage = std::clamp(1.0 - v.stockLeft / 40.0, 0.3, 1.0);
    return s.safety * stage * feedChance(c, k, s) * (12.0 + cardValue(c));
}

struct Throw {
    int card = 0;
    double cost = 0;
};

// The best card to throw from the eleven `h11`.
Throw bestThrow(Mask h11, int keep, const Knowledge& k, const Skill& s, const MasterView& v,
                Jitter& jitter) {
    Throw best{0, 1e18};
    for (Mask rest = h11; rest; rest &= rest - 1) {
        const int c = lowestCard(rest);
        if (c == keep && count(h11) > 1) continue;
        double cost = handCost(h11 & ~bitOf(c), k, s) + feedCost(c, k, s, v);
        cost += s.noise * jitter.next();
        // Equal costs: throw the higher card.
        cost -= cardRank(c) * 1e-3;
        if (cost < best.cost) best = {c, cost};
    }
    return best;
}

int finderOrLowest(const MasterView& v, Mask h) {
    return v.laidOutByFinder ? std::max(v.finderDeadwood, lowestDeadwood(h)) : lowestDeadwood(h);
}
}  // namespace

bool masterTakes(const MasterView& v, const Traits& traits) {
    if (!isCard(v.top) || (v.hand & bitOf(v.top))) return false;
    const Skill s = skillOf(traits);
    const Knowledge k = knowledgeOf(v, s);
    Jitter jitter = jitterOf(v, 1);
    const Mask h = v.hand;
    const Mask with = h | bitOf(v.top);
    // The card that makes gin is always taken.
    for (Mask rest = h; rest; rest &= rest - 1)
        if (lowestDeadwood(with & ~(rest & (0 - rest))) == 0) return true;
    if (s.lookAhead <= 0) {
        // Without look-ahead: only a card that joins a meld.
        return lowestDeadwood(h) + cardValue(v.top) > lowestDeadwood(with);
    }
    const Throw afterTake = bestThrow(with, v.top, k, s, v, jitter);
    // A stock draw: on average the deadwood the draw saves, with the
    // look-ahead of the hand as it stands.
    const int dw = lowestDeadwood(h);
    const Outlook o = outlookOf(h, dw, k);
    // The hand after a stock draw keeps about the outlook it has now.
    const double stock = dw - (1.0 + s.lookAhead) * o.improvement;
    // The stock card is unseen by the other side; a taken card tells it
    // something.
    const double tell = 0.5;
    return afterTake.cost + tell < stock + s.noise * 0.5 * jitter.next();
}

int masterDiscard(const MasterView& v, const Traits& traits) {
    const Skill s = skillOf(traits);
    const Knowledge k = knowledgeOf(v, s);
    Jitter jitter = jitterOf(v, 2);
    return bestThrow(v.hand, v.justTaken, k, s, v, jitter).card;
}

bool masterKnocks(const MasterView& v, const Traits& traits) {
    const int dw = finderOrLowest(v, v.hand);
    if (dw > v.knockValue) return false;
    if (dw == 0) return true;
    const Skill s = skillOf(traits);
    // Early in the hand the other side is still far from a low count; the
    // later it gets, the lower the deadwood must be before an undercut is
    // unlikely. Near the end of the stock any knock beats a drawn hand.
    const int turn = v.discardsMade / 2;
    if (v.stockLeft <= 2) return true;
    const double late = std::max(0, turn - 5);
    const double limit = v.knockValue - s.knockCare * late * 2.0;
    return dw <= std::max(limit, 1.0 + 4.0 * (1.0 - s.knockCare));
}

// ------------------------------------------------------------------ the computer side

namespace {
class MasterPlayer final : public SideMoves {
  public:
    bool takeDiscard(Game& g) const override {
        return masterTakes(masterViewOfComputer(g, MasterMoment::draw), g.computerTraits);
    }
    int discardSlot(Game& g) const override {
        const int card =
            masterDiscard(masterViewOfComputer(g, MasterMoment::discard), g.computerTraits);
        for (int slot = 1; slot <= handSlots; ++slot)
            if (g.computerHand[slot] == card) return slot;
        return handSlots;
    }
    bool knock(Game& g) const override {
        return masterKnocks(masterViewOfComputer(g, MasterMoment::knock), g.computerTraits);
    }
};

const MasterPlayer masterPlayer;

std::string suitSymbol(int card) {
    switch (cardSuit(card)) {
        case suitClubs:
            return "\u2663";
        case suitDiamonds:
            return "\u2666";
        case suitSpades:
            return "\u2660";
        default:
            return "\u2665";
    }
}

std::string rankText(int card) {
    static const char* const names[] = {"",  "A", "2", "3",  "4", "5", "6",
                                        "7", "8", "9", "10", "J", "Q", "K"};
    return names[cardRank(card)];
}
}  // namespace

const SideMoves& masterComputerPlayer() {
    return masterPlayer;
}

Traits masterTraits(int master) {
    switch (std::clamp(master, 1, 4)) {
        case 1:
            return {6, 6, 6, 6, 6};
        case 2:
            return {7, 7, 7, 7, 7};
        case 3:
            return {8, 8, 8, 8, 8};
        default:
            return {10, 10, 10, 10, 10};
    }
}

std::string masterHint(const Game& g) {
    if (!g.handInProgress || g.handOver || g.knockLayoutOpen || g.computerThinking) return {};
    if (g.pending != Pending::none) return {};
    const Traits best = masterTraits(4);
    MasterView v = masterViewOfHuman(g);
    if (g.humanCardCount >= 11) {
        const int card = masterDiscard(v, best);
        if (!isCard(card)) return {};
        if (!g.humanKnocks) {
            MasterView after = v;
            after.hand &= ~bitOf(card);
            after.top = card;
            ++after.discardsMade;
            if (masterKnocks(after, best)) return "Knock";
        }
        return "Discard " + rankText(card) + suitSymbol(card);
    }
    const bool takes = masterTakes(v, best);
    if (takes) return "Take the discard";
    if (g.upcardPhase && g.caption == MainCaption::pass && !g.humanPassed) return "Pass";
    return "Draw from the stock";
}

}  // namespace corvale::engine
