/*
 * Converts a hand's layout between the engine and the message form. Outgoing, the announced (card,
 * group, mark) triples fill the card slots, and the layout supplies each meld's set rank, its last
 * card and up to two laid-off marks. Incoming, each entry is checked and sorted into melds or
 * deadwood, and the first bad entry rejects the whole message.
 */
#include "network/passedLayout.h"

#include "engine/effects.h"

namespace corvale::network {

PassedCards passedCardsFrom(const std::vector<int>& announced, const engine::HandLayout& layout) {
    PassedCards passed;
    // Slot k takes announced[3k..3k+2], and the loop stops when either the slots or the complete
    // triples run out: seven values fill two slots and the seventh is dropped.
    for (std::size_t k = 0; k < passed.cards.size() && 3 * k + 2 < announced.size(); ++k)
        passed.cards[k] = PassedCard{announced[3 * k + 1], announced[3 * k], announced[3 * k + 2]};
    for (int m = 0; m < 3; ++m) {
        if (m >= layout.meldCount) continue;
        passed.meldSetRank[m] = layout.meldSetRank[m];
        passed.meldLast[m] = layout.meldSize[m] > 0 ? layout.melds[m][layout.meldSize[m] - 1] : 0;
    }
    for (int k = 0; k < layout.markedInMeldCount && k < 2; ++k)
        passed.laidOffMarks[k] = layout.markedInMeld[k];
    return passed;
}

std::optional<engine::HandLayout> handLayoutFrom(const PassedCards& passed) {
    engine::HandLayout l;
    int lastGroup = 0;
    for (const PassedCard& c : passed.cards) {
        if (c.card < 1 || c.card > 52) return std::nullopt;
        if (c.mark != engine::markNone && c.mark != engine::markLaidOff) return std::nullopt;
        // A meld entry may repeat the previous group or be one higher, so groups 1,1,2,3 pass but
        // a first entry of group 2 does not.
        if (c.group >= 1 && c.group <= 3) {
            // Melds come first, in order, one after the other.
            if (c.group < lastGroup || c.group > lastGroup + 1 ||
                lastGroup == engine::groupDeadwood)
                return std::nullopt;
            if (c.mark != engine::markNone) return std::nullopt;
            const int m = c.group - 1;
            if (l.meldSize[m] >= static_cast<int>(l.melds[m].size())) return std::nullopt;
            l.melds[m][l.meldSize[m]++] = c.card;
            l.meldCount = c.group;
            lastGroup = c.group;
        } else if (c.group == engine::groupDeadwood) {
            l.laidOff[l.deadwoodCount] = c.mark == engine::markLaidOff;
            l.deadwoodCards[l.deadwoodCount++] = c.card;
            lastGroup = engine::groupDeadwood;
        } else {
            return std::nullopt;
        }
    }
    for (int m = 0; m < l.meldCount; ++m) l.meldSetRank[m] = passed.meldSetRank[m];
    return l;
}

}  // namespace corvale::network
