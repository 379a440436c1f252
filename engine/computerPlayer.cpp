#include "engine/computerPlayer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/cardMasks.h"

namespace corvale::engine {

namespace {

using cardmask::cardsOfRanks;
constexpr const auto& rankTable = cardmask::rankOf;

// Ranks of the cards in entries 1..count of a list, as bits (bit = rank).
template <std::size_t N>
unsigned ranksIn(const std::array<int, N>& list, int count) {
    unsigned ranks = 0;
    const int n = std::min(count, static_cast<int>(N) - 1);
    for (int i = 1; i <= n; ++i) {
        const int card = list[i];
        ranks |= 1u << rankTable[isCard(card) ? card : 0];  // rank 0: no card
    }
    return ranks & ~1u;
}

// Valid until the finder runs again: each decision reads it before that.
const MeldResult& computerMelds(const Game& game) {
    return findMeldsShared(game.computerHand, MeldOwner::computer);
}

bool onWantedList(const MeldResult& melds, int rank, int suit) {
    for (int i = 0; i < melds.wantedCount; ++i) {
        const WantedCard& w = melds.wanted[i];
        if (w.rank == rank && (w.suit == 0 || w.suit == suit)) return true;
    }
    return false;
}

bool inDiscardPile(const Game& game, int card) {
    for (int i = 1; i <= game.discardCount && i <= discardPileSize; ++i)
        if (game.discardPile[i] == card) return true;
    return false;
}

// The pairing rule: take a card that only pairs one already held.
bool takeToPair(const Game& game, int rank) {
    const Traits& t = game.computerTraits;
    int d = halfOf(t.intuition);
    if (d == 0) d = 5;
    const bool early = game.turnCount <= d;
    const int i = t.intelligence;
    if (i >= 1 && i <= 2) return early && rank <= 12;
    if (i >= 3 && i <= 4) return early && rank <= 10;
    const int c = discardPileRankCount(game, rank);  // the offered card included
    if (i >= 5 && i <= 6) return c < (i == 5 ? 1 : 2) && early && rank <= 4;
    if (i >= 7) return c < 2 && early && rank <= 2;
    return false;
}

// The set-making rule: take a card that makes three of a kind.
bool takeToMakeSet(const Game& game, const MeldResult& melds, int rank) {
    const int b = game.computerTraits.boldness;
    const int inRuns = melds.counts.runRankCount[rank];
    if (b >= 1 && b <= 4) return true;
    if (b >= 5 && b <= 7) return !(inRuns > 1);
    if (b >= 8) return inRuns <= 1;
    return false;
}

// Ranks (bit r) of the cards in a card mask.
constexpr unsigned ranksOfCards(std::uint64_t cards) {
    return static_cast<unsigned>((cards | cards >> 13 | cards >> 26 | cards >> 39) & 0x3FFEu);
}

// Ranks (bit r) held exactly once (low half) and exactly twice (high half)
// in a card mask: the four suit rows summed by a bitwise adder.
constexpr unsigned heldRanksOnceAndTwice(std::uint64_t cards) {
    const unsigned a = static_cast<unsigned>(cards) & 0x3FFEu;
    const unsigned b = static_cast<unsigned>(cards >> 13) & 0x3FFEu;
    const unsigned c = static_cast<unsigned>(cards >> 26) & 0x3FFEu;
    const unsigned d = static_cast<unsigned>(cards >> 39) & 0x3FFEu;
    const unsigned ab = a ^ b, cd = c ^ d;
    const unsigned ones = ab ^ cd;                        // bit 0 of each rank's count
    const unsigned twos = (a & b) ^ (c & d) ^ (ab & cd);  // bit 1 (a four sets neither)
    return (ones & ~twos) | (twos & ~ones) << 16;
}
static_assert(heldRanksOnceAndTwice(std::uint64_t{1} << 1) == 0x2u);  // the ace of clubs
static_assert(heldRanksOnceAndTwice(std::uint64_t{1} << 1 | std::uint64_t{1} << 14) ==
              0x2u << 16);  // two aces
static_assert(heldRanksOnceAndTwice(std::uint64_t{1} << 1 | std::uint64_t{1} << 14 |
                                    std::uint64_t{1} << 27) == 0);  // three aces

constexpr unsigned ranksThreeToNine = 0x3F8u;  // bits 3..9
constexpr unsigned ranksTenUp = 0x3C00u;       // bits 10..13

// The computer's cards in slots 1..slots as a card mask. twice: some card
// sits in two slots (never in play). slotOf (when given) gets the first hand
// slot of each held card.
std::uint64_t heldCards(const Game& game, int slots, bool& twice,
                        std::array<std::uint8_t, 64>* slotOf = nullptr) {
    // Slots walked from the last: the first slot of a card is written last.
    std::uint64_t held = 0, again = 0;
    for (int s = slots; s >= 1; --s) {
        const int card = game.computerHand[s];
        const bool real = isCard(card);
        const int at = real ? card : 0;  // entry 0 takes what is no card
        const std::uint64_t bit = std::uint64_t{real} << at;
        again |= held & bit;
        held |= bit;
        if (slotOf) (*slotOf)[at] = static_cast<std::uint8_t>(s);
    }
    twice = again != 0;
    return held;
}

// The slots the computer's throw is chosen from: ten while it lays off.
int throwSlots(const Game& game) {
    return game.humanKnocks ? 10 : handSlots;
}

// The cards the computer may throw (bit = card), in no order: cards in no
// meld of ranks held once or twice, the card just taken left out; a pair is
// kept on a first look unless the traits let it go. held: heldCards() of the
// throw slots; pileCards: the pile's cards when the caller has them.
std::uint64_t throwableCards(const Game& game, const MeldResult& melds, std::uint64_t held,
                             const std::uint64_t* pileCards = nullptr) {
    const Traits& t = game.computerTraits;
    const HandCounts& h = melds.counts;
    const int slots = throwSlots(game);
    // Cards in no meld, the card just taken left out (it is held once at most),
    // split by how often their rank is held: once (or not at all) and twice.
    std::uint64_t loose = held & ~melds.meldMask;
    if (isCard(game.noThrowBack)) loose &= ~(std::uint64_t{1} << game.noThrowBack);
    std::uint64_t single = 0, paired = 0;
    if (slots == handSlots) {
        // The finder counted these very cards: count them again as four suit
        // rows added bit by bit, which needs no walk over the cards.
        const unsigned ranks = heldRanksOnceAndTwice(held);
        single = loose & cardsOfRanks(ranks & 0xFFFFu);
        paired = loose & cardsOfRanks(ranks >> 16);
    } else {
        for (std::uint64_t rest = loose; rest; rest &= rest - 1) {
            const int card = std::countr_zero(rest);
            const int n = h.rankCount[rankTable[card]];
            single |= std::uint64_t{n <= 1} << card;
            paired |= std::uint64_t{n == 2} << card;
        }
    }

    // First look: single cards, and the cards of pairs that may go.
    std::uint64_t pairsGoing = 0;
    if (t.recall > 4 && paired != 0) {
        // Ranks in the pile and ranks the human took (only a long memory asks).
        const unsigned pileRanks =
            pileCards ? ranksOfCards(*pileCards) : ranksIn(game.discardPile, game.discardCount);
        const unsigned humanTook = ranksIn(game.humanPickups, game.humanPickupCount);
        const bool highPairsGo = game.turnCount >= std::max(4, halfOf(t.intuition));
        const unsigned losing = pileRanks | (game.turnCount > t.luck ? humanTook : 0u) |
                                (highPairsGo ? ranksTenUp : 0u);
        pairsGoing = paired & cardsOfRanks(losing);
        // A pair whose other card sits in a meld.
        const unsigned late = t.recall > 6 ? (game.turnCount > 5 ? ranksThreeToNine : 0u) |
                                                 (game.turnCount > 3 ? ranksTenUp : 0u)
                                           : 0u;
        for (std::uint64_t rest = paired & cardsOfRanks(late & ~losing); rest; rest &= rest - 1) {
            const int card = std::countr_zero(rest);
            const std::uint64_t others =
                held & cardsOfRanks(1u << rankTable[card]) & ~(std::uint64_t{1} << card);
            if (others == 0) continue;
            const int other = 63 - std::countl_zero(others);  // the highest suit
            if (melds.meldMask >> other & 1) pairsGoing |= std::uint64_t{1} << card;
        }
    }
    const std::uint64_t first = single | pairsGoing;
    return first ? first : single | paired;
}

}  // namespace

int discardPileRankCount(const Game& game, int rank) {
    int n = 0;
    for (int i = 1; i <= game.discardCount && i <= discardPileSize; ++i)
        if (isCard(game.discardPile[i]) && cardRank(game.discardPile[i]) == rank) ++n;
    return n;
}

namespace {

// The pile's cards as a card mask. twice: some card lies in it twice (never
// in play).
std::uint64_t pileCardsOf(const Game& game, bool& twice) {
    std::uint64_t cards = 0, again = 0;
    const int pile = std::min(game.discardCount, discardPileSize);
    for (int i = 1; i <= pile; ++i) {
        const int card = game.discardPile[i];
        const bool real = isCard(card);
        const std::uint64_t bit = std::uint64_t{real} << (real ? card : 0);
        again |= cards & bit;
        cards |= bit;
    }
    twice = again != 0;
    return cards;
}

// updateCollecting with the hand's and the pile's cards already known
// (heldCards() of every slot, pileCardsOf()).
bool collectingFrom(Game& game, const MeldResult& melds, std::uint64_t handCards, bool handTwice,
                    std::uint64_t pileCards, bool pileTwice) {
    // Every wanted card counts down once for each pile card it matches and
    // once for each hand card that is it. A card met twice (never in play)
    // has them counted one by one.
    const int pile = std::min(game.discardCount, discardPileSize);
    const bool twice = handTwice || pileTwice;
    int n = melds.wantedCount;
    if (!twice) {
        for (int k = 0; k < melds.wantedCount; ++k) {
            const WantedCard& w = melds.wanted[k];
            if (w.suit == 0) {
                if (w.rank >= 1 && w.rank <= 13)
                    for (std::uint64_t m = pileCards & cardsOfRanks(1u << w.rank); m; m &= m - 1)
                        --n;
            } else if (w.rank <= 13) {
                const int card = cardOf(w.suit, w.rank);
                if (isCard(card))
                    n -= static_cast<int>(pileCards >> card & 1) +
                         static_cast<int>(handCards >> card & 1);
            }
        }
    } else {
        std::array<int, 14> pileRankCount{};
        std::array<int, 53> pileCardCount{};
        for (int i = 1; i <= pile; ++i) {
            const int card = game.discardPile[i];
            if (!isCard(card)) continue;
            ++pileRankCount[rankTable[card]];
            ++pileCardCount[card];
        }
        std::array<int, 53> handCardCount{};
        for (int s = 1; s <= handSlots; ++s)
            if (isCard(game.computerHand[s])) ++handCardCount[game.computerHand[s]];
        for (int k = 0; k < melds.wantedCount; ++k) {
            const WantedCard& w = melds.wanted[k];
            if (w.suit == 0) {
                if (w.rank >= 1 && w.rank <= 13) n -= pileRankCount[w.rank];
            } else if (w.rank <= 13) {
                const int card = cardOf(w.suit, w.rank);
                if (isCard(card)) n -= pileCardCount[card] + handCardCount[card];
            }
        }
    }
    game.collecting = n > 0 && ((42 - game.discardCount) / n) / 2 <= 5 && game.cardsDealt <= 44;
    return game.collecting;
}

}  // namespace

bool updateCollecting(Game& game, const MeldResult& melds) {
    bool handTwice = false, pileTwice = false;
    const std::uint64_t hand = heldCards(game, handSlots, handTwice);
    const std::uint64_t pile = pileCardsOf(game, pileTwice);
    return collectingFrom(game, melds, hand, handTwice, pile, pileTwice);
}

TakeDecision decideTakeDiscard(Game& game) {
    TakeDecision decision;
    const int card = game.discardTop;
    if (!isCard(card)) {
        updateCollecting(game, computerMelds(game));
        return decision;
    }
    const int r = cardRank(card);
    const int s = cardSuit(card);
    decision.rank = r;
    decision.suit = s;
    const Traits& t = game.computerTraits;

    const MeldResult& melds = computerMelds(game);
    game.computerDeadwood = melds.deadwood;
    const HandCounts& h = melds.counts;

    bool take = false;
    if (h.rankCount[r] == 1) take = takeToPair(game, r);
    if (h.rankCount[r] >= 2) take = takeToMakeSet(game, melds, r);
    if (take && game.collecting) take = onWantedList(melds, r, s);

    // Extends a stretch of two or more of its suit.
    for (int q = 0; q < h.sequenceCount; ++q) {
        const Sequence& seq = h.sequences[q];
        if (seq.suit == s && (r == seq.low - 1 || r == seq.high + 1)) take = true;
    }
    // Fills an inside gap.
    for (int g = 0; g < h.gapCount && g < 7; ++g)
        if (h.gapCards[g] == cardCode(card)) take = true;

    bool handTwice = false, pileTwice = false;
    const std::uint64_t hand = heldCards(game, handSlots, handTwice);
    const std::uint64_t pile = pileCardsOf(game, pileTwice);
    collectingFrom(game, melds, hand, handTwice, pile, pileTwice);

    // Look ahead: would taking it, and throwing the best candidate, allow a knock?
    if (game.turnCount * 2 >= t.intuition && t.intelligence > 3) {
        // The best candidate is one of the highest rank.
        const int slots = throwSlots(game);
        const std::uint64_t held = slots == handSlots ? hand : heldCards(game, slots, handTwice);
        const unsigned ranks = ranksOfCards(throwableCards(game, melds, held, &pile));
        const int q = ranks ? 31 - std::countl_zero(ranks) : 0;
        if (r + (melds.deadwood - std::min(q, 10)) <= game.knockValue && !game.collecting)
            take = true;
    }

    decision.take = take;
    decision.pass = !take;
    return decision;
}

namespace {

// discardCandidatesBuild with only the first `places` candidates in their
// final order (the rest keep the order the sort left them in, their count
// stays whole). Each pass of the sort settles one place and never touches the
// places before it, so stopping early changes nothing ahead of the stop.
DiscardCandidates candidatesBuild(const Game& game, const MeldResult& melds, int places) {
    std::array<std::uint8_t, 64> slotOf{};
    std::uint64_t held = melds.meldMask;
    if (throwSlots(game) == handSlots) {
        // The finder's answer is for these eleven slots: every card in no
        // meld is on its deadwood list with its first slot.
        for (int k = 0; k < melds.deadwoodCount; ++k) {
            const int card = melds.deadwoodCards[static_cast<std::size_t>(k)];
            held |= std::uint64_t{1} << card;
            slotOf[static_cast<std::size_t>(card)] =
                static_cast<std::uint8_t>(melds.deadwoodSlots[static_cast<std::size_t>(k)]);
        }
    } else {
        bool twice = false;
        held = heldCards(game, throwSlots(game), twice, &slotOf);
    }
    const std::uint64_t cards = throwableCards(game, melds, held);

    // Keys rank * 16 + place in card order, sorted highest rank first by the
    // old exchange sort, strict comparison (its order of equal ranks is part
    // of the character's play); the running key stays in a register.
    std::array<int, 11> list{};
    std::array<unsigned, 11> key{};
    int n = 0;
    for (std::uint64_t rest = cards; rest && n < 11; rest &= rest - 1, ++n) {
        list[n] = std::countr_zero(rest);
        key[n] = static_cast<unsigned>(rankTable[list[n]]) << 4 | static_cast<unsigned>(n);
    }
    for (int i = 0; i + 1 < n && i < places; ++i) {
        unsigned top = key[i];
        for (int j = i + 1; j < n; ++j) {
            const unsigned kj = key[j];
            const bool swap = (kj >> 4) > (top >> 4);
            key[j] = swap ? top : kj;
            top = swap ? kj : top;
        }
        key[i] = top;
    }
    DiscardCandidates out;
    out.count = n;
    for (int i = 0; i < n; ++i) {
        const int card = list[key[i] & 15];
        out.cards[i] = card;
        out.slots[i] = slotOf[card];
    }
    return out;
}

}  // namespace

DiscardCandidates discardCandidatesBuild(const Game& game, const MeldResult& melds) {
    return candidatesBuild(game, melds, handSlots);
}

bool pairMayGo(const Game& game, const MeldResult& melds, int candidateCount, int /*suit*/,
               int rank) {
    const Traits& t = game.computerTraits;
    const int v = t.intelligence > 6 ? 2 : 1;
    const int inRuns = melds.counts.runRankCount[rank];
    const bool keep = melds.counts.rankCount[rank] >= 2 && (t.intuition < 6 || inRuns == 0) &&
                      (t.intelligence < 5 || inRuns < 2) && candidateCount >= 3 &&
                      discardPileRankCount(game, rank) != v && game.turnCount < t.intuition;
    return !keep;
}

int avoidFeeding(const Game& game, const MeldResult& melds, const DiscardCandidates& candidates) {
    const Traits& t = game.computerTraits;
    if (t.intelligence <= 6 || game.humanPickupCount < 1) return 0;
    int chosen = 0;
    for (int i = 0; i < candidates.count; ++i) {
        const int card = candidates.cards[i];
        const int q = cardRank(card);
        chosen = i + 1;
        bool rejected = false;
        if (t.intuition >= game.turnCount) {
            if (t.intelligence > 3 && game.facePickupRate >= 0.75 && q > 10) {
                rejected = true;
            } else if (candidates.count > 2) {
                for (int k = 1; k <= game.humanPickupCount && k <= maxPickups; ++k) {
                    const int took = game.humanPickups[k];
                    if (!isCard(took)) continue;
                    if (cardCode(took) == cardCode(card) + 1 && t.intuition > 4 &&
                        !inDiscardPile(game, card))
                        rejected = true;
                    if (t.recall > 5 && cardRank(took) == q) rejected = true;
                }
            }
        }
        if (rejected) {
            chosen = 0;
            continue;
        }
        if (pairMayGo(game, melds, candidates.count, cardSuit(card), q)) return i + 1;
    }
    return chosen;
}

DiscardChoice chooseDiscard(Game& game) {
    const Traits& t = game.computerTraits;
    const MeldResult& melds = computerMelds(game);
    // Without the feeding check (its own first test) only the first two
    // candidates are ever looked at.
    const bool feedingChecked = t.intelligence > 6 && game.humanPickupCount >= 1;
    const DiscardCandidates candidates =
        candidatesBuild(game, melds, feedingChecked ? handSlots : 2);
    game.noThrowBack = 0;  // excluded once only

    DiscardChoice choice;
    if (candidates.count > 0) {
        int index = avoidFeeding(game, melds, candidates);
        if (index == 0) index = 1;
        if (candidates.cards[index - 1] == game.lastTakenCard && candidates.count >= 2)
            index = index == 2 ? 1 : 2;
        choice = {candidates.cards[index - 1], candidates.slots[index - 1]};
    } else if (t.intelligence > 2) {
        // Everything melded: break the first run, else a four of a kind.
        for (int j = 0; j < melds.meldCount && choice.card == 0; ++j)
            if (melds.melds[j].isRun() && melds.melds[j].size >= 3)
                choice.card = melds.melds[j].cards[melds.melds[j].size - 1];
        for (int j = 0; j < melds.meldCount && choice.card == 0; ++j)
            if (!melds.melds[j].isRun() && melds.melds[j].size == 4)
                choice.card = melds.melds[j].cards[3];
        for (int s = 1; s <= handSlots && choice.card != 0; ++s)
            if (game.computerHand[s] == choice.card) choice.slot = s;
    }
    if (choice.card == 0 || choice.slot == 0) {
        choice.slot = 1 + game.rng.pickRandom(9);
        choice.card = game.computerHand[choice.slot];
    }
    return choice;
}

bool decideKnock(Game& game) {
    const Traits& t = game.computerTraits;
    const MeldResult& melds = computerMelds(game);
    const int d = melds.deadwood;
    game.computerDeadwood = d;
    const int k = game.knockValue;

    int m = k;
    if (k == 10) {
        if (t.boldness >= 7 && game.turnCount < t.luck - 1)
            m = std::max(5, static_cast<int>(5.0 * game.rng.uniform() + 4.0));
        if (game.handsScoredCount > 0 &&
            static_cast<double>(game.undercutCount) / game.handsScoredCount > 0.1 &&
            t.intelligence > 5 && game.turnCount <= std::max(t.intuition, 5))
            m = 5;
        if (t.recall > 5 && game.collecting) {
            if (d > 4) {
                if (d <= 10 && (game.turnCount <= 2 + t.luck / 2 || game.turnCount > 13))
                    return true;
                m = 4;
            } else {
                return true;
            }
        }
        m = std::min(m, 10);
    }
    return m >= d;
}

void updateFacePickupRate(Game& game) {
    int faces = 0;
    for (int i = 1; i <= game.humanPickupCount && i <= maxPickups; ++i)
        if (isCard(game.humanPickups[i]) && cardRank(game.humanPickups[i]) > 10) ++faces;
    const int h = game.handsPlayed;
    if (h > 0)
        game.facePickupRate =
            (game.facePickupRate + static_cast<double>(faces) / h) / static_cast<double>(h);
}

}  // namespace corvale::engine
