#include "engine/computerPlayer.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace corvale::engine {

namespace {

// Rank of each card number (0 for entries that are no card): the players look
// ranks up often enough that a table pays.
constexpr std::array<std::uint8_t, 64> rankTable = [] {
    std::array<std::uint8_t, 64> t{};
    for (int c = 1; c <= 52; ++c) t[c] = static_cast<std::uint8_t>(cardRank(c));
    return t;
}();

// Ranks of the cards in entries 1..count of a list, as bits (bit = rank).
template <std::size_t N>
unsigned ranksIn(const std::array<int, N>& list, int count) {
    unsigned ranks = 0;
    const int n = std::min(count, static_cast<int>(N) - 1);
    for (int i = 1; i <= n; ++i)
        if (isCard(list[i])) ranks |= 1u << rankTable[list[i]];
    return ranks;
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

}  // namespace

int discardPileRankCount(const Game& game, int rank) {
    int n = 0;
    for (int i = 1; i <= game.discardCount && i <= discardPileSize; ++i)
        if (isCard(game.discardPile[i]) && cardRank(game.discardPile[i]) == rank) ++n;
    return n;
}

bool updateCollecting(Game& game, const MeldResult& melds) {
    // Every wanted card counts down once for each pile card it matches and
    // once for each hand card that is it.
    std::array<int, 14> pileRankCount{};
    std::array<int, 53> pileCardCount{};
    const int pile = std::min(game.discardCount, discardPileSize);
    for (int i = 1; i <= pile; ++i) {
        const int card = game.discardPile[i];
        if (!isCard(card)) continue;
        ++pileRankCount[rankTable[card]];
        ++pileCardCount[card];
    }
    std::array<int, 53> handCardCount{};
    for (int s = 1; s <= handSlots; ++s)
        if (isCard(game.computerHand[s])) ++handCardCount[game.computerHand[s]];
    int n = melds.wantedCount;
    for (int k = 0; k < melds.wantedCount; ++k) {
        const WantedCard& w = melds.wanted[k];
        if (w.suit == 0) {
            if (w.rank >= 1 && w.rank <= 13) n -= pileRankCount[w.rank];
        } else if (w.rank <= 13) {
            const int card = cardOf(w.suit, w.rank);
            if (isCard(card)) n -= pileCardCount[card] + handCardCount[card];
        }
    }
    game.collecting = n > 0 && ((42 - game.discardCount) / n) / 2 <= 5 && game.cardsDealt <= 44;
    return game.collecting;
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

    updateCollecting(game, melds);

    // Look ahead: would taking it, and throwing the best candidate, allow a knock?
    if (game.turnCount * 2 >= t.intuition && t.intelligence > 3) {
        const DiscardCandidates candidates = discardCandidatesBuild(game, melds);
        const int q = candidates.count > 0 ? cardRank(candidates.cards[0]) : 0;
        if (r + (melds.deadwood - std::min(q, 10)) <= game.knockValue && !game.collecting)
            take = true;
    }

    decision.take = take;
    decision.pass = !take;
    return decision;
}

DiscardCandidates discardCandidatesBuild(const Game& game, const MeldResult& melds) {
    const Traits& t = game.computerTraits;
    const HandCounts& h = melds.counts;
    const int slots = game.humanKnocks ? 10 : 11;

    // The hand in suit-and-rank order: slot of each card.
    std::array<std::uint8_t, 53> slotOf{};
    std::uint64_t held = 0;
    for (int s = 1; s <= slots; ++s) {
        const int card = game.computerHand[s];
        if (isCard(card) && !(held >> card & 1)) {
            held |= std::uint64_t{1} << card;
            slotOf[card] = static_cast<std::uint8_t>(s);
        }
    }
    // Ranks in the pile and ranks the human took (only a long memory asks).
    const unsigned pileRanks = t.recall > 4 ? ranksIn(game.discardPile, game.discardCount) : 0;
    const unsigned humanTook = t.recall > 4 ? ranksIn(game.humanPickups, game.humanPickupCount) : 0;
    const bool highPairsGo = game.turnCount >= std::max(4, halfOf(t.intuition));

    // Cards in no meld, the card just taken left out (it is held once at most).
    std::uint64_t loose = held & ~melds.meldMask;
    if (isCard(game.noThrowBack)) loose &= ~(std::uint64_t{1} << game.noThrowBack);
    DiscardCandidates out;
    for (int pass = 1; pass <= 2 && out.count == 0; ++pass) {
        for (std::uint64_t rest = loose; rest; rest &= rest - 1) {
            const int card = std::countr_zero(rest);
            const int r = rankTable[card];
            const int n = h.rankCount[r];
            if (n > 2) continue;
            if (pass == 1 && n == 2) {
                bool isProtected = true;
                if (t.recall > 4) {
                    bool loses =
                        (pileRanks >> r & 1) || (game.turnCount > t.luck && (humanTook >> r & 1));
                    loses = loses || (r > 9 && highPairsGo);
                    int other = 0;
                    for (int s = 1; s <= 4; ++s) {
                        const int c = cardOf(s, r);
                        if (c != card && (held >> c & 1)) other = c;
                    }
                    if (other != 0 && melds.inMeld(other) && t.recall > 6 &&
                        ((r <= 9 && r > 2 && game.turnCount > 5) ||
                         (r >= 10 && game.turnCount > 3)))
                        loses = true;
                    if (loses) isProtected = false;
                }
                if (isProtected) continue;
            }
            out.cards[out.count] = card;
            out.slots[out.count++] = slotOf[card];
        }
    }

    // Highest rank first: the old exchange sort, strict comparison (its order
    // of equal ranks is part of the character's play), swapping without jumps.
    for (int i = 0; i + 1 < out.count; ++i)
        for (int j = i + 1; j < out.count; ++j) {
            const int ci = out.cards[i], cj = out.cards[j];
            const int si = out.slots[i], sj = out.slots[j];
            const bool swap = rankTable[ci] < rankTable[cj];
            out.cards[i] = swap ? cj : ci;
            out.cards[j] = swap ? ci : cj;
            out.slots[i] = swap ? sj : si;
            out.slots[j] = swap ? si : sj;
        }
    return out;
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
    const DiscardCandidates candidates = discardCandidatesBuild(game, melds);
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
