#pragma once

// Helpers for turn-sequence tests: stacked decks, a computer side that does
// what the test says, and searches over effect lists.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "engine/game.h"

namespace corvale::engine::testing {

inline int card(const char* name) {
    return cardFromName(name);
}

inline std::vector<int> cards(std::initializer_list<const char*> names) {
    std::vector<int> out;
    for (const char* n : names) out.push_back(cardFromName(n));
    return out;
}

// A deck dealing `human` and `computer` (10 cards each), then `upcard`, then
// `stock` in drawing order, then every other card in number order.
// `humanDeals` is the dealer of that hand.
inline DeckCards stackedDeck(const std::vector<int>& human, const std::vector<int>& computer,
                             int upcard, const std::vector<int>& stock, bool humanDeals) {
    DeckCards d{};
    std::vector<bool> used(53, false);
    // A card named twice would overfill the deck: say so instead.
    {
        std::vector<int> named(human.begin(), human.end());
        named.insert(named.end(), computer.begin(), computer.end());
        named.push_back(upcard);
        named.insert(named.end(), stock.begin(), stock.end());
        std::vector<bool> seen(53, false);
        for (int c : named) {
            if (c < 1 || c > 52 || seen[c])
                throw std::invalid_argument("stackedDeck: card " + std::to_string(c) +
                                            " named twice or invalid");
            seen[c] = true;
        }
    }
    for (int k = 1; k <= 20; ++k) {
        const bool toComputer = humanDeals ? (k % 2 == 1) : (k % 2 == 0);
        const int c = toComputer ? computer[(k - 1) / 2] : human[(k - 1) / 2];
        d[k] = c;
        used[c] = true;
    }
    d[21] = upcard;
    used[upcard] = true;
    int k = 22;
    for (int c : stock) {
        d[k++] = c;
        used[c] = true;
    }
    for (int c = 1; c <= 52; ++c)
        if (!used[c]) d[k++] = c;
    return d;
}

// The computer side as the test wants it.
struct ScriptedMoves final : SideMoves {
    std::function<bool(Game&)> take = [](Game&) { return false; };
    std::function<int(Game&)> discard = [](Game&) { return 11; };
    std::function<bool(Game&)> knockNow = [](Game&) { return false; };
    bool takeDiscard(Game& g) const override { return take(g); }
    int discardSlot(Game& g) const override { return discard(g); }
    bool knock(Game& g) const override { return knockNow(g); }
};

inline const Effect* findEffect(const Effects& fx, EffectKind kind, int code = -1) {
    for (const Effect& e : fx)
        if (e.kind == kind && (code < 0 || e.code == code)) return &e;
    return nullptr;
}

inline bool hasWarning(const Effects& fx, int code) {
    return findEffect(fx, EffectKind::warning, code) != nullptr;
}

// The last hint shown in a list (0 when none).
inline int lastHint(const Effects& fx) {
    int hint = 0;
    for (const Effect& e : fx)
        if (e.kind == EffectKind::hint) hint = e.code;
    return hint;
}

inline std::vector<std::string> layoutTexts(const Effects& fx, LayoutElement element) {
    std::vector<std::string> out;
    for (const Effect& e : fx)
        if (e.kind == EffectKind::layoutText && e.code == static_cast<int>(element))
            out.push_back(e.text);
    return out;
}

inline std::string lastLayoutText(const Effects& fx, LayoutElement element) {
    const auto all = layoutTexts(fx, element);
    return all.empty() ? std::string("<none>") : all.back();
}

// A game ready to deal one stacked hand, with the human as non-dealer
// (first to decide) unless `humanDeals`.
inline Game stackedGame(const DeckCards& deck, bool humanDeals, const SideMoves* moves) {
    Game g;
    g.reseedEachHand = false;
    g.firstHandOfTable = false;
    g.humanDeals = !humanDeals;  // inverted by the deal
    g.presetDecks.push_back(deck);
    g.computerMoves = moves;
    g.playerName = "Pat";
    g.opponentName = "Rex";
    return g;
}

// Discard `c` the way a person does: point at it (raising it), then press.
inline Effects throwCard(Game& g, int c, MouseButton button = MouseButton::left) {
    Effects fx = holderCardHover(g, c, true);
    Effects more = holderCardClick(g, c, button);
    fx.insert(fx.end(), more.begin(), more.end());
    return fx;
}

}  // namespace corvale::engine::testing
