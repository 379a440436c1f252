#include "engine/handLayout.h"

#include "engine/arrangement.h"
#include "engine/cards.h"

#include <algorithm>

namespace corvale::engine {

namespace {
bool isSet(std::span<const int> cards)
{
    return cards.size() >= 2 && cardRank(cards[0]) == cardRank(cards[1]);
}

HandLayout fromArrangement(const Arrangement& a)
{
    HandLayout l;
    l.meldCount = a.meldCount;
    for (int m = 0; m < a.meldCount; ++m) {
        l.meldSize[m] = a.meldSize[m];
        for (int k = 0; k < a.meldSize[m]; ++k)
            l.melds[m][k] = a.melds[m][k];
        l.meldSetRank[m] = isSet({l.melds[m].data(), static_cast<std::size_t>(l.meldSize[m])})
            ? cardRank(l.melds[m][0])
            : 0;
    }
    l.deadwoodCount = a.deadwoodCount;
    for (int k = 0; k < a.deadwoodCount; ++k)
        l.deadwoodCards[k] = a.deadwoodCards[k];
    l.deadwood = a.deadwood;
    return l;
}

HandLayout layoutOf(std::span<const int> hand, const HandLayout* knocker)
{
    HandLayout l = fromArrangement(bestArrangement(cardMask(hand)));
    if (knocker && knocker->deadwood != 0)
        layOff(l, *knocker);
    return l;
}
} // namespace

int layoutDeadwood(const HandLayout& layout)
{
    int total = 0;
    for (int k = 0; k < layout.deadwoodCount; ++k)
        if (!layout.laidOff[k])
            total += cardValue(layout.deadwoodCards[k]);
    return total;
}

void layOff(HandLayout& d, const HandLayout& knocker)
{
    // Cards already laid off at the high end of each run of the knocker.
    std::array<int, 3> highCount{};
    // Deadwood in suit-and-rank order, which is card-number order.
    std::array<int, 11> order{};
    for (int k = 0; k < d.deadwoodCount; ++k)
        order[k] = k;
    std::sort(order.begin(), order.begin() + d.deadwoodCount,
              [&](int a, int b) { return d.deadwoodCards[a] < d.deadwoodCards[b]; });
    auto markCard = [&](int card) {
        for (int k = 0; k < d.deadwoodCount; ++k)
            if (d.deadwoodCards[k] == card)
                d.laidOff[k] = true;
    };
    for (int i = 0; i < d.deadwoodCount; ++i) {
        const int k = order[i];
        const int card = d.deadwoodCards[k];
        if (d.laidOff[k])
            continue;
        for (int m = 0; m < knocker.meldCount && !d.laidOff[k]; ++m) {
            const int size = knocker.meldSize[m];
            if (size == 0)
                continue;
            if (knocker.meldSetRank[m] != 0) {
                if (cardRank(card) == knocker.meldSetRank[m])
                    d.laidOff[k] = true;
                continue;
            }
            int low = knocker.melds[m][0];
            int high = knocker.melds[m][0];
            for (int j = 0; j < size; ++j) {
                low = std::min(low, knocker.melds[m][j]);
                high = std::max(high, knocker.melds[m][j]);
            }
            if (cardSuit(card) != cardSuit(low))
                continue;
            if (cardRank(low) > 1 && card == low - 1) {
                d.laidOff[k] = true;
                if (cardRank(low) > 2)
                    markCard(low - 2);
            } else if (cardRank(high) + highCount[m] + 1 <= 13 && card == high + highCount[m] + 1
                       && highCount[m] < 2) {
                d.laidOff[k] = true;
                ++highCount[m];
            }
        }
    }
    d.deadwood = layoutDeadwood(d);
}

HandLayout layoutComputerHand(const Game& game, const HandLayout* knocker)
{
    return layoutOf({game.computerHand.data() + 1, handSlots}, knocker);
}

HandLayout layoutHumanHand(const Game& game, const HandLayout* knocker)
{
    return layoutOf({game.humanHand.data() + 1, handSlots}, knocker);
}

HandLayout layoutOwnMelds(const ManualMelds& manual, std::span<const int> hand, const HandLayout* knocker)
{
    HandLayout l;
    std::uint64_t melded = 0;
    for (int m = 1; m <= 3; ++m) {
        const int size = manual.size[m];
        if (size < 3)
            continue;
        const int at = l.meldCount++;
        l.meldSize[at] = size;
        for (int k = 1; k <= size; ++k)
            l.melds[at][k - 1] = manual.cards[m][k];
        // Runs are kept low to high, however they were picked.
        std::sort(l.melds[at].begin(), l.melds[at].begin() + size);
        l.meldSetRank[at] = isSet({l.melds[at].data(), static_cast<std::size_t>(size)}) ? cardRank(l.melds[at][0]) : 0;
        melded |= cardMask({l.melds[at].data(), static_cast<std::size_t>(size)});
    }
    std::array<int, 11> rest{};
    int n = 0;
    for (int card : hand)
        if (isCard(card) && !(melded & (std::uint64_t{1} << (card - 1))) && n < 11)
            rest[n++] = card;
    std::sort(rest.begin(), rest.begin() + n);
    l.deadwoodCount = n;
    for (int k = 0; k < n; ++k)
        l.deadwoodCards[k] = rest[k];
    l.deadwood = layoutDeadwood(l);
    if (knocker && knocker->deadwood != 0)
        layOff(l, *knocker);
    return l;
}

} // namespace corvale::engine
