#include "engine/game.h"

#include <algorithm>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/computerPlayer.h"
#include "engine/handLayout.h"
#include "engine/messages.h"
#include "engine/scoring.h"

namespace corvale::engine {

namespace {

// Sound numbers of the table.
constexpr int soundError = 2;
constexpr int soundLayoutOpens = 7;

// Hint code that hides the wizard.
constexpr int hintHidden = 9;

// ---------------------------------------------------------------- emitters

void emit(Effects& fx, EffectKind kind, int code = 0) {
    Effect e;
    e.kind = kind;
    e.code = code;
    fx.push_back(std::move(e));
}

void emitText(Effects& fx, EffectKind kind, std::string text, int code = 0, bool flag = false) {
    Effect e;
    e.kind = kind;
    e.code = code;
    e.flag = flag;
    e.text = std::move(text);
    fx.push_back(std::move(e));
}

void emitFlag(Effects& fx, EffectKind kind, bool flag, int code = 0) {
    Effect e;
    e.kind = kind;
    e.flag = flag;
    e.code = code;
    fx.push_back(std::move(e));
}

void emitMove(Effects& fx, int card, Place from, Place to, int slot, bool faceUp) {
    Effect e;
    e.kind = EffectKind::move;
    e.card = card;
    e.from = from;
    e.to = to;
    e.slot = slot;
    e.faceUp = faceUp;
    fx.push_back(std::move(e));
}

void emitState(Game& g, Effects& fx) {
    emitText(fx, EffectKind::state, handStateName(g));
}

void setCaption(Game& g, Effects& fx, MainCaption caption) {
    g.caption = caption;
    emitText(fx, EffectKind::caption, captionText(caption));
}

void setMainButtons(Game& g, Effects& fx, bool enabled) {
    g.mainButtonsEnabled = enabled;
    emitFlag(fx, EffectKind::mainButtons, enabled);
}

MessageNames messageNames(const Game& g) {
    MessageNames n;
    n.playerName = g.playerName;
    n.opponentName = g.opponentName;
    n.actionCaption = captionText(g.caption);
    return n;
}

void showWarning(Game&, Effects& fx, int code, const MessageNames& names) {
    const WarningInfo info = warningInfo(code);
    if (info.sound) emit(fx, EffectKind::sound, info.sound);
    emitText(fx, EffectKind::warning, warningText(code, names), code,
             info.kind == WarningKind::decision);
}

void showWarning(Game& g, Effects& fx, int code) {
    showWarning(g, fx, code, messageNames(g));
}

// The game wizard: 2 becomes 1 once the computer passed, anything 4 when
// both passed; hidden while a knock runs and in network games.
void showHint(Game& g, Effects& fx, int p) {
    if (g.humanKnocks || g.computerKnocks || g.networkGame) {
        emit(fx, EffectKind::hint, hintHidden);
        return;
    }
    if (p == 2 && g.computerPassed) p = 1;
    if (g.humanPassed && g.computerPassed) p = 4;
    emit(fx, EffectKind::hint, p);
}

void announce(Effects& fx, Announce what, int card = 0, bool knock = false, int points = 0) {
    Effect e;
    e.kind = EffectKind::announce;
    e.code = static_cast<int>(what);
    e.card = card;
    e.flag = knock;
    e.group = points;
    fx.push_back(std::move(e));
}

void showStatus(Game& g, Effects& fx, int code) {
    MessageNames names;
    names.opponentName = g.opponentName;
    names.playerName = g.playerName;
    names.actionCaption = captionText(g.caption);
    emitText(fx, EffectKind::status, statusText(code, names), code);
}

// Network game: the local player may act.
void yourTurn(Game& g, Effects& fx) {
    if (!g.networkGame) return;
    emit(fx, EffectKind::sound, 17);
    showStatus(g, fx, 26);
}

void emitStockCaption(Game& g, Effects& fx) {
    emitText(fx, EffectKind::stockCaption, stockCaption(g.cardsDealt), deckSize - g.cardsDealt);
}

void clearPassFlags(Game& g) {
    g.humanPassed = false;
    g.computerPassed = false;
    g.computerPassedFirst = false;
}

void endUpcardPhase(Game& g) {
    g.upcardPhase = false;
    clearPassFlags(g);
    g.mustDecideUpcard = false;
}

// ---------------------------------------------------------------- hands

// Ascending card order with the empty slots last.
void sortHand(HandSlots& hand) {
    for (int i = 2; i <= handSlots; ++i) {
        const int card = hand[i];
        const unsigned key = static_cast<unsigned>(card - 1);  // 0 sorts last
        int j = i - 1;
        while (j >= 1 && static_cast<unsigned>(hand[j] - 1) > key) {
            hand[j + 1] = hand[j];
            --j;
        }
        hand[j + 1] = card;
    }
}

bool inHand(const HandSlots& hand, int card) {
    return card != 0 && std::find(hand.begin() + 1, hand.end(), card) != hand.end();
}

bool placedInOwnMelds(const Game& g, int card) {
    if (g.manual.cardsPlaced == 0) return false;
    for (int m = 1; m <= 3; ++m)
        for (int k = 1; k <= g.manual.size[m]; ++k)
            if (g.manual.cards[m][k] == card) return true;
    return false;
}

// Value of the holder cards not placed in own melds.
int unplacedPoints(const Game& g) {
    int total = 0;
    for (int s = 1; s <= handSlots; ++s)
        if (g.humanHand[s] && !placedInOwnMelds(g, g.humanHand[s]))
            total += cardValue(g.humanHand[s]);
    return total;
}

int handPosition(const HandSlots& hand, int card) {
    for (int s = 1; s <= handSlots; ++s)
        if (hand[s] == card) return s;
    return 0;
}

// The main buttons follow the hand: enabled while the human holds a drawn
// card, otherwise disabled only under "Knock" or "Start".
void mainButtonsFollowHand(Game& g, Effects& fx) {
    const bool enabled = g.humanCardCount > 10 ||
                         (g.caption != MainCaption::knock && g.caption != MainCaption::start);
    setMainButtons(g, fx, enabled);
}

// Re-reads the human's hand: sorted, counted, the holder shown. While own
// melds are chosen the placed cards are not in the holder.
void humanHandRebuild(Game& g, Effects& fx, bool followButtons = true) {
    sortHand(g.humanHand);
    g.humanHandSorted = g.humanHand;
    Effect e;
    e.kind = EffectKind::holderCards;
    g.humanCardsHeld = 0;
    g.humanHandPoints = 0;
    for (int s = 1; s <= handSlots; ++s) {
        const int card = g.humanHand[s];
        if (!card || placedInOwnMelds(g, card)) continue;
        e.cards.push_back(card);
        ++g.humanCardsHeld;
        g.humanHandPoints += cardValue(card);
    }
    fx.push_back(std::move(e));
    if (followButtons) mainButtonsFollowHand(g, fx);
}

void removeFromHand(HandSlots& hand, int card) {
    for (int s = 1; s <= handSlots; ++s)
        if (hand[s] == card) hand[s] = 0;
}

void addToHand(HandSlots& hand, int card) {
    for (int s = 1; s <= handSlots; ++s)
        if (hand[s] == 0) {
            hand[s] = card;
            return;
        }
}

// ---------------------------------------------------------------- piles

void pushDiscard(Game& g, Effects& fx, int card) {
    if (g.discardCount < discardPileSize) ++g.discardCount;
    g.discardPile[g.discardCount] = card;
    g.discardTop = card;
    if (g.discardsMade < discardPileSize) ++g.discardsMade;
    g.discardHistory[g.discardsMade] = card;
    const int step = discardPictureStepAfter(g.discardsMade);
    if (step != g.discardPictureStep) {
        g.discardPictureStep = step;
        emit(fx, EffectKind::discardPictures, step);
    }
}

int popDiscard(Game& g) {
    if (g.discardCount == 0) return 0;
    const int card = g.discardPile[g.discardCount];
    g.discardPile[g.discardCount] = 0;
    --g.discardCount;
    g.discardTop = g.discardCount > 0 ? g.discardPile[g.discardCount] : 0;
    return card;
}

int drawStock(Game& g, Effects& fx) {
    ++g.cardsDealt;
    ++g.stockDraws;
    const int picture = stockPictureAfter(g.stockDraws);
    if (picture != g.stockPicture) {
        g.stockPicture = picture;
        emit(fx, EffectKind::stockPictures, picture);
    }
    return g.deck[g.cardsDealt];
}

// ---------------------------------------------------------------- layouts

void showLayout(Effects& fx, const HandLayout& l, int side) {
    for (int m = 0; m < l.meldCount; ++m)
        for (int k = 0; k < l.meldSize[m]; ++k) {
            Effect e;
            e.kind = EffectKind::layoutCard;
            e.side = side;
            e.card = l.melds[m][k];
            e.group = m + 1;
            e.mark = std::find(l.markedInMeld.begin(), l.markedInMeld.begin() + l.markedInMeldCount,
                               e.card) != l.markedInMeld.begin() + l.markedInMeldCount
                         ? markLaidOff
                         : markNone;
            e.flag = k == 0;
            fx.push_back(std::move(e));
        }
    for (int k = 0; k < l.deadwoodCount; ++k) {
        Effect e;
        e.kind = EffectKind::layoutCard;
        e.side = side;
        e.card = l.deadwoodCards[k];
        e.group = groupDeadwood;
        e.mark = l.laidOff[k] ? markLaidOff : markNone;
        e.flag = k == 0;
        fx.push_back(std::move(e));
    }
}

void layoutText(Effects& fx, LayoutElement element, std::string text, bool red = false) {
    emitText(fx, EffectKind::layoutText, std::move(text), static_cast<int>(element), red);
}

std::string deadwoodLine(int value) {
    return "Deadwood : " + std::to_string(value);
}

std::string handPointsLine(int points) {
    std::string text = "HandPoints: " + std::to_string(points);
    if (points <= 0) text += " Under Cut!";
    return text;
}

std::string firstChoiceText(const Game& g) {
    return g.computerKnocks ? "Confirm Layout" : "Knock with deadwood";
}

void clearOwnMelds(Game& g) {
    g.manual = ManualMelds{};
}

void computerTurn(Game& g, Effects& fx);

void layoutWindowOpen(Game& g, Effects& fx) {
    g.knockLayoutOpen = true;
    g.savedMayDiscard = g.humanMayDiscard;
    g.savedCardRaised = g.cardRaised;
    setMainButtons(g, fx, false);
    emitFlag(fx, EffectKind::tableButtons, false);
    emit(fx, EffectKind::sound, soundLayoutOpens);
    emitFlag(fx, EffectKind::layoutWindowOpen, g.computerKnocks);
    clearOwnMelds(g);
    g.manualMode = 0;
    layoutText(fx, LayoutElement::button0, "OK");
    layoutText(fx, LayoutElement::button1, "Manual Melds");
    layoutText(fx, LayoutElement::button2, "Cancel");
    layoutText(fx, LayoutElement::button3, "Reset");
    emitFlag(fx, EffectKind::layoutButtonVisible, false, 3);
    emitFlag(fx, EffectKind::layoutButtonVisible, !g.computerKnocks, 2);
    layoutText(
        fx, LayoutElement::line0,
        "Knock Value: " + (g.knockValue == 0 ? std::string("Gin") : std::to_string(g.knockValue)));
    layoutText(fx, LayoutElement::label0, firstChoiceText(g));
    layoutText(fx, LayoutElement::label1, "Choose your own melds");
    layoutText(fx, LayoutElement::label2, g.computerKnocks ? "" : "Exit without knocking");
    layoutText(fx, LayoutElement::warning, "");
    if (g.computerKnocks) {
        g.layoutHandPoints = g.humanDeadwood - g.computerDeadwood;
        layoutText(fx, LayoutElement::line1, handPointsLine(g.layoutHandPoints));
    } else if (g.humanDeadwood == 0) {
        layoutText(fx, LayoutElement::line1, "---- Gin ----");
    } else {
        layoutText(fx, LayoutElement::line1, deadwoodLine(g.humanDeadwood));
    }
    emitState(g, fx);
}

void layoutWindowClose(Game& g, Effects& fx, bool hideWindow = true) {
    g.manualMode = 0;
    g.humanKnocks = false;
    g.knockLayoutOpen = false;
    g.humanMayDiscard = g.savedMayDiscard;
    g.cardRaised = g.savedCardRaised;
    g.humanHandPoints = 0;
    if (hideWindow) emit(fx, EffectKind::layoutWindowClose);
    setMainButtons(g, fx, true);
    if (!g.networkGame) emitFlag(fx, EffectKind::tableButtons, true);
}

// ---------------------------------------------------------------- scoring

// The human's layout as it will be scored (own melds or the finder's).
void humanLayoutForScore(Game& g) {
    std::array<int, handSlots> holder{};
    for (int s = 1; s <= handSlots; ++s) holder[s - 1] = g.humanHand[s];
    const HandLayout* knocker = g.computerKnocks ? &g.computerLayout : nullptr;
    g.humanLayout = g.manualMode != 0 && g.manual.cardsPlaced > 1
                        ? layoutOwnMelds(g.manual, holder, knocker)
                        : layoutHumanHand(g, knocker);
}

void announceLayout(Effects& fx, const HandLayout& l) {
    Effect e;
    e.kind = EffectKind::announce;
    e.code = static_cast<int>(Announce::layout);
    for (int m = 0; m < l.meldCount; ++m)
        for (int k = 0; k < l.meldSize[m]; ++k)
            e.cards.insert(e.cards.end(), {l.melds[m][k], m + 1, markNone});
    for (int k = 0; k < l.deadwoodCount; ++k)
        e.cards.insert(e.cards.end(),
                       {l.deadwoodCards[k], groupDeadwood, l.laidOff[k] ? markLaidOff : markNone});
    fx.push_back(std::move(e));
}

void gameEndCheck(Game& g, Effects& fx);
void hollywoodCheck(Game& g, Effects& fx);

void handScore(Game& g, Effects& fx, bool humanLayoutReady = false) {
    const bool humanKnocked = g.humanKnocks;
    const bool computerKnocked = g.computerKnocks;
    std::array<int, handSlots> holder{};
    for (int s = 1; s <= handSlots; ++s) holder[s - 1] = g.humanHand[s];
    // The computer lays out first when it knocked; the human lays off onto it.
    if (humanLayoutReady) {
        if (!g.computerLayoutReceived)
            g.computerLayout =
                layoutComputerHand(g, g.humanLayout.deadwood != 0 ? &g.humanLayout : nullptr);
        emit(fx, EffectKind::computerFanCloses);
        showLayout(fx, g.computerLayout, sideComputer);
    } else if (computerKnocked) {
        if (!g.computerLayoutReceived) g.computerLayout = layoutComputerHand(g, nullptr);
        g.humanLayout = g.manualMode == 2 ? layoutOwnMelds(g.manual, holder, &g.computerLayout)
                                          : layoutHumanHand(g, &g.computerLayout);
    } else {
        g.humanLayout = g.manualMode == 2 ? layoutOwnMelds(g.manual, holder, nullptr)
                                          : layoutHumanHand(g, nullptr);
        if (!g.computerLayoutReceived)
            g.computerLayout =
                layoutComputerHand(g, g.humanLayout.deadwood != 0 ? &g.humanLayout : nullptr);
        emit(fx, EffectKind::computerFanCloses);
        showLayout(fx, g.computerLayout, sideComputer);
    }
    const int h = g.humanLayout.deadwood;
    const int c = g.computerLayout.deadwood;
    g.humanDeadwood = h;
    g.computerDeadwood = c;

    ++g.handsPlayed;
    ++g.handsScoredCount;
    const HandResult r =
        scoreHand(h, c, humanKnocked, computerKnocked, g.scoreMultiplier, g.options);
    g.humanHandScore = r.humanHandScore;
    g.computerHandScore = r.computerHandScore;
    g.humanHandBonus = r.humanHandBonus;
    g.computerHandBonus = r.computerHandBonus;
    g.humanBoxes += r.humanBoxWon;
    g.computerBoxes += r.computerBoxWon;
    g.handWinner = r.handWinner;
    if (r.computerUndercut) ++g.undercutCount;
    const int humanPoints = g.humanHandScore + g.humanHandBonus;
    const int computerPoints = g.computerHandScore + g.computerHandBonus;
    g.humanPrevTotal = g.humanGameTotal;
    g.computerPrevTotal = g.computerGameTotal;
    if (g.options.hollywoodScoring) {
        g.humanGameTotal = humanPoints;
        g.computerGameTotal = computerPoints;
    } else {
        g.humanGameTotal += humanPoints;
        g.computerGameTotal += computerPoints;
    }
    // A network game always alternates the dealer.
    if (g.networkGame) {
    } else if (g.handWinner == winnerHuman) {
        if (g.options.winnerDeals)
            g.humanDeals = false;
        else if (g.options.loserDeals)
            g.humanDeals = true;
    } else if (g.handWinner == winnerComputer) {
        if (g.options.winnerDeals)
            g.humanDeals = true;
        else if (g.options.loserDeals)
            g.humanDeals = false;
    }
    if (r.remark) emit(fx, EffectKind::remark, r.remark);

    Effect score;
    score.kind = EffectKind::score;
    score.score = ScoreDisplay{h,
                               c,
                               g.handWinner,
                               g.humanHandScore,
                               g.computerHandScore,
                               g.humanHandBonus,
                               g.computerHandBonus,
                               g.humanPrevTotal,
                               g.computerPrevTotal,
                               g.humanGameTotal,
                               g.computerGameTotal,
                               g.humanBoxes,
                               g.computerBoxes,
                               g.options.hollywoodScoring};
    fx.push_back(std::move(score));

    const int n = std::min(g.handsPlayed, maxHandsPerGame);
    g.handRecordsHuman[n] = HandRecord{humanPoints, g.humanGameTotal};
    g.handRecordsComputer[n] = HandRecord{computerPoints, g.computerGameTotal};
    g.humanHasBox = g.humanBoxes > 0;
    g.computerHasBox = g.computerBoxes > 0;
    if (g.options.hollywoodScoring)
        hollywoodCheck(g, fx);
    else
        gameEndCheck(g, fx);
}

void storeGame(Game& g, Effects& fx, int winner, int net) {
    ++g.gamesPlayed;
    if (g.gamesStored < maxGamesPerMatch) ++g.gamesStored;
    g.gameNetHuman[g.gamesStored] = winner == winnerHuman ? net : 0;
    g.gameNetComputer[g.gamesStored] = winner == winnerComputer ? net : 0;
    if (g.gamesStored < maxGamesPerMatch) return;
    // The match is full: record it and start a new one with the next game.
    g.lastMatchHuman = 0;
    g.lastMatchComputer = 0;
    for (int i = 1; i <= maxGamesPerMatch; ++i) {
        g.lastMatchHuman += g.gameNetHuman[i];
        g.lastMatchComputer += g.gameNetComputer[i];
    }
    ++g.matchesStored;
    emit(fx, EffectKind::matchClosed, g.matchesStored);
    showWarning(g, fx, 23);
    if (g.matchesStored >= maxMatchesStored) {
        showWarning(g, fx, 24);
        g.renewMatches = true;
    }
}

void gameWonMessage(Game& g, Effects& fx, int winner, bool maxHands) {
    MessageNames names = messageNames(g);
    names.winnerName = winner == winnerHuman ? g.playerName : g.opponentName;
    names.maxHandsReached = maxHands;
    if (g.networkGame)
        emitText(fx, EffectKind::status, statusText(15, names), 15);
    else
        showWarning(g, fx, 15, names);
}

void gameEndCheck(Game& g, Effects& fx) {
    const bool maxHands = g.handsPlayed >= maxHandsPerGame;
    const int target =
        maxHands ? std::max(g.humanGameTotal, g.computerGameTotal) : g.options.gameScoreValue;
    if (g.humanGameTotal < target && g.computerGameTotal < target) return;
    g.gameWinner = g.humanGameTotal > g.computerGameTotal   ? winnerHuman
                   : g.computerGameTotal > g.humanGameTotal ? winnerComputer
                                                            : winnerNone;
    const int n = std::min(g.handsPlayed, maxHandsPerGame);
    const Settlement s = settleGame({g.handRecordsHuman.data() + 1, static_cast<std::size_t>(n)},
                                    {g.handRecordsComputer.data() + 1, static_cast<std::size_t>(n)},
                                    g.humanGameTotal, g.computerGameTotal, g.gameWinner, g.options);
    gameWonMessage(g, fx, g.gameWinner, maxHands);
    emit(fx, EffectKind::scorePad, 1);
    emit(fx, EffectKind::saveScores);
    storeGame(g, fx, g.gameWinner, s.netWinnings);
}

void hollywoodCheck(Game& g, Effects& fx) {
    emit(fx, EffectKind::scorePad, 2);
    emit(fx, EffectKind::saveScores);
    const int n = std::min(g.handsPlayed, maxHandsPerGame);
    std::array<int, maxHandsPerGame> human{};
    std::array<int, maxHandsPerGame> computer{};
    for (int i = 1; i <= n; ++i) {
        human[i - 1] = g.handRecordsHuman[i].points;
        computer[i - 1] = g.handRecordsComputer[i].points;
    }
    const bool maxHands = g.handsPlayed >= maxHandsPerGame;
    const HollywoodResult r =
        hollywoodSettle({human.data(), static_cast<std::size_t>(n)},
                        {computer.data(), static_cast<std::size_t>(n)}, g.options, maxHands);
    if (!r.finished) return;
    g.gameWinner = r.winner;
    setCaption(g, fx, MainCaption::newHand);
    gameWonMessage(g, fx, r.winner, maxHands);
    storeGame(g, fx, r.winner, r.difference);
}

// ---------------------------------------------------------------- hand start

void newGameReset(Game& g) {
    g.humanGameTotal = g.computerGameTotal = 0;
    g.humanPrevTotal = g.computerPrevTotal = 0;
    g.humanBoxes = g.computerBoxes = 0;
    g.humanHasBox = g.computerHasBox = false;
    g.handRecordsHuman.fill({});
    g.handRecordsComputer.fill({});
    g.handsPlayed = 0;
    g.gameWinner = winnerNone;
    g.gamesPlayedAtReset = g.gamesPlayed;
}

void humanTurnStart(Game& g, Effects& fx) {
    setCaption(g, fx, MainCaption::pass);
    g.mustDecideUpcard = true;
    showHint(g, fx, 1);
    setMainButtons(g, fx, true);
    emitState(g, fx);
}

DeckCards nextDeck(Game& g) {
    if (g.presetDeckNext < g.presetDecks.size()) return g.presetDecks[g.presetDeckNext++];
    return shuffleDeck(g.rng);
}

void startHand(Game& g, Effects& fx) {
    // In a network game the side that does not deal needs the peer's deck.
    const bool dealsNext = g.handDrawn ? g.humanDeals : !g.humanDeals;
    if (g.networkGame && !dealsNext && g.presetDeckNext >= g.presetDecks.size()) {
        showStatus(g, fx, 14);
        emit(fx, EffectKind::sound, 2);
        setCaption(g, fx, MainCaption::start);
        setMainButtons(g, fx, true);
        return;
    }
    setMainButtons(g, fx, false);
    if (g.gamesPlayed != g.gamesPlayedAtReset) {
        newGameReset(g);
        emit(fx, EffectKind::newGame);
    }
    if (g.renewMatches) {
        g.renewMatches = false;
        g.matchesStored = 0;
        emit(fx, EffectKind::matchesRenewed);
    }
    // tableClear
    emit(fx, EffectKind::tableClear);
    g.discardCount = 0;
    g.discardPile.fill(0);
    g.discardTop = 0;
    g.discardsMade = 0;
    g.discardHistory.fill(0);
    g.discardPictureStep = 0;
    g.humanKnocks = g.computerKnocks = false;
    g.humanPassed = false;
    g.knockLayoutOpen = false;
    if (g.gamesStored >= maxGamesPerMatch) {
        g.gamesStored = 0;
        g.gameNetHuman.fill(0);
        g.gameNetComputer.fill(0);
    }
    if (g.caption == MainCaption::newHand) setCaption(g, fx, MainCaption::pass);

    if (g.reseedEachHand) g.rng.reseedFromClock();
    g.cardsDealt = 0;
    if (!g.handDrawn) g.humanDeals = !g.humanDeals;
    g.handDrawn = false;
    g.firstSide = g.humanDeals ? sideComputer : sideHuman;

    g.deck = nextDeck(g);
    if (g.networkGame && g.humanDeals) {
        Effect shuffle;
        shuffle.kind = EffectKind::announce;
        shuffle.code = static_cast<int>(Announce::shuffle);
        shuffle.cards.assign(g.deck.begin() + 1, g.deck.end());
        fx.push_back(std::move(shuffle));
    }
    emit(fx, EffectKind::shuffleDisplay);
    if (g.firstHandOfTable && !g.networkGame) emit(fx, EffectKind::remark, 120);
    g.firstHandOfTable = false;

    // Twenty card backs fly, the first to the non-dealer.
    g.humanHand.fill(0);
    g.computerHand.fill(0);
    for (int k = 1; k <= 20; ++k) {
        const bool toComputer = g.humanDeals ? (k % 2 == 1) : (k % 2 == 0);
        const int slot = (k + 1) / 2;
        (toComputer ? g.computerHand : g.humanHand)[slot] = g.deck[k];
        emitMove(fx, g.deck[k], Place::deck, toComputer ? Place::computerHand : Place::humanHolder,
                 slot, false);
    }
    g.handInProgress = true;
    g.handOver = false;
    sortHand(g.humanHand);
    sortHand(g.computerHand);
    g.computerHandSorted = g.computerHand;
    g.humanCardCount = g.computerCardCount = 10;
    humanHandRebuild(g, fx, false);
    g.cardsDealt = 21;
    const int upcard = g.deck[21];
    g.discardCount = 1;
    g.discardPile[1] = upcard;
    g.discardTop = upcard;
    Effect top;
    top.kind = EffectKind::discardTop;
    top.card = upcard;
    fx.push_back(std::move(top));
    g.upcardIsSpade = cardSuit(upcard) == suitSpades;
    emitFlag(fx, EffectKind::spadeMarks, g.upcardIsSpade && g.options.spadeDoubles);
    g.upcardRank = cardRank(upcard);
    const GameTypeCaption typeCaption = gameTypeCaption(g.options.gameType, g.upcardRank);
    Effect typeEffect;
    typeEffect.kind = EffectKind::gameTypeCaption;
    typeEffect.text = typeCaption.longText;
    typeEffect.text2 = typeCaption.shortText;
    fx.push_back(std::move(typeEffect));
    g.stockPicture = 5;
    g.stockDraws = 0;
    emit(fx, EffectKind::stockPictures, 5);
    emitStockCaption(g, fx);

    // Per-hand state of the turn sequence.
    g.humanLayout = HandLayout{};
    g.computerLayout = HandLayout{};
    clearOwnMelds(g);
    g.manualMode = 0;
    clearPassFlags(g);
    g.mustDecideUpcard = false;
    g.humanMayDiscard = false;
    g.cardRaised = false;
    g.raisedCard = 0;
    g.humanPickups.fill(0);
    g.humanPickupCount = 0;
    g.lastTakenCard = g.noThrowBack = 0;
    g.upcardPhase = true;
    g.turnCount = 1;
    g.knockValue = knockValueFor(g.options.gameType, g.upcardRank);
    g.handDoubled = g.options.spadeDoubles && g.upcardIsSpade;
    g.scoreMultiplier = g.handDoubled ? 2 : 1;
    g.humanHandScore = g.computerHandScore = g.humanHandBonus = g.computerHandBonus = 0;
    g.handWinner = winnerNone;
    g.idleSeconds = 0;
    g.remoteWait = RemoteWait::none;
    g.computerLayoutReceived = false;
    g.localKnockPending = false;
    g.localKnockPoints = 0;

    if (g.firstSide == sideHuman) {
        humanTurnStart(g, fx);
        yourTurn(g, fx);
    } else {
        computerTurn(g, fx);
    }
}

// ---------------------------------------------------------------- draw check

bool drawCheck(Game& g, Effects& fx) {
    if (g.cardsDealt < g.drawLimit) return false;
    showWarning(g, fx, 12);
    g.handDrawn = true;
    emit(fx, EffectKind::hint, hintHidden);
    setCaption(g, fx, MainCaption::newHand);
    setMainButtons(g, fx, true);
    g.handOver = true;
    g.humanMayDiscard = false;
    emitState(g, fx);
    return true;
}

// ---------------------------------------------------------------- computer

const SideMoves& computerMoves(const Game& g) {
    return g.computerMoves ? *g.computerMoves : builtinComputerPlayer();
}

void computerKnockLayout(Game& g, Effects& fx) {
    g.computerLayout = layoutComputerHand(g, nullptr);
    g.computerDeadwood = g.computerLayout.deadwood;
    emit(fx, EffectKind::computerFanCloses);
    showLayout(fx, g.computerLayout, sideComputer);
    g.humanLayout = layoutHumanHand(g, &g.computerLayout);
    g.humanDeadwood = g.humanLayout.deadwood;
    showLayout(fx, g.humanLayout, sideHuman);
    layoutWindowOpen(g, fx);
}

void computerTurn(Game& g, Effects& fx) {
    if (g.networkGame) {
        // The remote player moves; its choices arrive as inputs.
        setMainButtons(g, fx, false);
        g.computerThinking = true;
        g.lastTakenCard = 0;
        g.remoteWait = RemoteWait::pickup;
        showStatus(g, fx, 4);
        emitState(g, fx);
        return;
    }
    const SideMoves& moves = computerMoves(g);
    setMainButtons(g, fx, false);
    g.computerThinking = true;
    g.lastTakenCard = 0;
    emitText(fx, EffectKind::state, "computerTurn");

    bool take = false;
    if (g.upcardPhase && g.humanPassed && g.computerPassed) {
        // Both passed the upcard: the computer must draw from the stock. It
        // still weighs the card, which keeps its collecting mode current.
        if (g.discardCount > 0) moves.takeDiscard(g);
        endUpcardPhase(g);
    } else if (g.discardCount > 0) {
        take = moves.takeDiscard(g);
    }
    if (!take && g.upcardPhase && (g.humanPassed || g.firstSide == sideComputer)) {
        setCaption(g, fx, MainCaption::pass);
        g.computerPassed = true;
        g.computerPassedFirst = g.firstSide == sideComputer;
        emit(fx, EffectKind::remark, 8);
        showHint(g, fx, 1);
        g.computerThinking = false;
        mainButtonsFollowHand(g, fx);
        emitState(g, fx);
        return;
    }

    if (take) {
        if (g.upcardPhase) {
            emit(fx, EffectKind::remark, 9);
            setCaption(g, fx, MainCaption::knock);
            g.mustDecideUpcard = false;
            setMainButtons(g, fx, false);
        }
        const int card = popDiscard(g);
        g.computerHand[handSlots] = card;
        g.lastTakenCard = card;
        g.noThrowBack = card;
        g.computerCardCount = 11;
        Effect top;
        top.kind = EffectKind::discardTop;
        top.card = g.discardTop;
        emitMove(fx, card, Place::discard, Place::computerHand, handSlots, true);
        fx.push_back(std::move(top));
    } else {
        const int card = drawStock(g, fx);
        g.computerHand[handSlots] = card;
        g.computerCardCount = 11;
        clearPassFlags(g);
        emitMove(fx, card, Place::stock, Place::computerHand, handSlots, false);
        emitStockCaption(g, fx);
    }
    endUpcardPhase(g);

    // The discard: the eleventh card moves into the thrown card's slot.
    int slot = moves.discardSlot(g);
    if (slot < 1 || slot > handSlots || g.computerHand[slot] == 0) slot = handSlots;
    const int thrown = g.computerHand[slot];
    g.computerHand[slot] = g.computerHand[handSlots];
    g.computerHand[handSlots] = 0;
    g.computerCardCount = 10;
    pushDiscard(g, fx, thrown);
    emitStockCaption(g, fx);

    if (moves.knock(g)) {
        g.computerKnocks = true;
        g.computerDeadwood = layoutComputerHand(g, nullptr).deadwood;
        emit(fx, EffectKind::remark, g.computerDeadwood == 0 ? 6 : 7);
    }
    const int pause = 20 - g.gameSpeed;
    if (pause > 0) emit(fx, EffectKind::pause, pause);
    emit(fx, EffectKind::computerFanCloses);
    emitMove(fx, thrown, Place::computerHand, Place::discard, slot, true);
    g.computerHandSorted = g.computerHand;
    sortHand(g.computerHandSorted);
    showHint(g, fx, g.caption == MainCaption::pass ? 1 : 2);
    g.idleSeconds = 0;

    g.computerThinking = false;
    if (g.computerKnocks) {
        computerKnockLayout(g, fx);
        return;
    }
    if (drawCheck(g, fx)) return;
    mainButtonsFollowHand(g, fx);
    emitState(g, fx);
}

// ---------------------------------------------------------------- human

bool pilesIgnored(const Game& g) {
    return g.pending != Pending::none || g.computerThinking;
}

void humanDiscard(Game& g, Effects& fx, int card) {
    g.humanCardCount = 10;
    if (g.caption == MainCaption::knock) setMainButtons(g, fx, false);
    g.humanMayDiscard = false;
    g.cardRaised = false;
    g.raisedCard = 0;
    const int from = handPosition(g.humanHand, card);
    removeFromHand(g.humanHand, card);
    pushDiscard(g, fx, card);
    emitMove(fx, card, Place::humanHolder, Place::discard, from, true);
    humanHandRebuild(g, fx, false);
    emitStockCaption(g, fx);
    g.idleSeconds = 0;
    if (g.networkGame) {
        // A knocking discard is announced with the layout.
        if (g.humanKnocks)
            announce(fx, Announce::knockNotice);
        else
            announce(fx, Announce::discard, card);
    }

    if (!g.humanKnocks && drawCheck(g, fx)) return;
    if (g.humanKnocks) {
        emit(fx, EffectKind::hint, hintHidden);
        g.humanLayout = layoutHumanHand(g, nullptr);
        g.humanDeadwood = g.humanLayout.deadwood;
        showLayout(fx, g.humanLayout, sideHuman);
        layoutWindowOpen(g, fx);
        return;
    }
    const int pause = 10 - g.gameSpeed;
    if (pause > 0) emit(fx, EffectKind::pause, pause);
    computerTurn(g, fx);
}

void manualMeldAdd(Game& g, Effects& fx, int card) {
    if (!inHand(g.humanHand, card) || placedInOwnMelds(g, card)) return;
    const int m = g.manual.workingMeld;
    if (m < 1 || m > 3) {
        emit(fx, EffectKind::sound, soundError);
        layoutText(fx, LayoutElement::label1, "3 Melds already chosen");
        return;
    }
    auto& meld = g.manual.cards[m];
    const int size = g.manual.size[m];
    bool valid = true;
    if (size >= 1) {
        bool sameSuit = false;
        bool adjacent = false;
        for (int k = 1; k <= size; ++k) {
            const int y = meld[k];
            if (cardSuit(y) == cardSuit(card)) {
                sameSuit = true;
                if (std::abs(cardRank(y) - cardRank(card)) == 1) adjacent = true;
            } else if (cardRank(y) != cardRank(card)) {
                valid = false;
            }
        }
        if (sameSuit && !adjacent) valid = false;
    }
    if (!valid || size >= handSlots) {
        emit(fx, EffectKind::sound, soundError);
        layoutText(fx, LayoutElement::label1, "Not a valid card for meld " + std::to_string(m));
        layoutText(fx, LayoutElement::warning,
                   size < 3 || m >= 3 ? "Select a different card" : "Press New Meld");
        return;
    }
    meld[size + 1] = card;
    g.manual.size[m] = size + 1;
    ++g.manual.cardsPlaced;
    emitMove(fx, card, Place::humanHolder, Place::humanMeldRow, g.manual.cardsPlaced, true);
    humanHandRebuild(g, fx, false);
    layoutText(fx, LayoutElement::line1, deadwoodLine(g.humanHandPoints));
    layoutText(fx, LayoutElement::warning, "");
}

void ownMeldsBack(Game& g, Effects& fx) {
    emitFlag(fx, EffectKind::layoutRowHide, false, 0);
    fx.back().side = sideHuman;
    clearOwnMelds(g);
    humanHandRebuild(g, fx, false);
}

}  // namespace

// ==================================================================== inputs

const char* captionText(MainCaption caption) {
    switch (caption) {
        case MainCaption::start:
            return "Start";
        case MainCaption::pass:
            return "Pass";
        case MainCaption::knock:
            return "Knock";
        case MainCaption::newHand:
            return "New Hand";
    }
    return "";
}

const char* handStateName(const Game& g) {
    if (!g.handInProgress) return "idle";
    if (g.knockLayoutOpen) return "knockLayout";
    if (g.handOver) return g.handDrawn ? "drawn" : "handOver";
    if (g.computerThinking) return "computerTurn";
    if (g.humanMayDiscard) return "humanDiscard";
    if (g.upcardPhase) return "upcard";
    return "humanDraw";
}

GameTypeCaption gameTypeCaption(int gameType, int upcardRank) {
    if (gameType != oklahomaAceGin && gameType != oklahomaAceOne) return {"Standard Gin", "Stan"};
    const std::string shortText = upcardRank == 1 && gameType == oklahomaAceGin
                                      ? "(gin)"
                                      : "(" + std::to_string(std::min(upcardRank, 10)) + ")";
    return {"Oklahoma " + shortText, shortText};
}

Effects mainButtonClick(Game& g) {
    Effects fx;
    fx.reserve(48);
    if (g.pending != Pending::none || g.computerThinking || !g.mainButtonsEnabled) return fx;
    g.idleSeconds = 0;
    switch (g.caption) {
        case MainCaption::start:
        case MainCaption::newHand:
            if (g.handInProgress && !g.handOver) return fx;
            startHand(g, fx);
            break;
        case MainCaption::pass:
            // Passing twice would skip the stock draw the rules demand.
            if (!g.upcardPhase || g.humanPassed) return fx;
            emit(fx, EffectKind::hint, hintHidden);
            setMainButtons(g, fx, false);
            g.humanPassed = true;
            g.mustDecideUpcard = false;
            setCaption(g, fx, MainCaption::knock);
            if (g.networkGame) announce(fx, Announce::pass);
            computerTurn(g, fx);
            break;
        case MainCaption::knock:
            if (!g.handInProgress || g.handOver || g.knockLayoutOpen || g.humanKnocks) return fx;
            g.pending = Pending::knockConfirm;
            showWarning(g, fx, 1);
            break;
    }
    return fx;
}

Effects stockClick(Game& g) {
    Effects fx;
    fx.reserve(48);
    if (pilesIgnored(g)) return fx;
    if (!g.handInProgress) {
        if (g.caption == MainCaption::start || g.caption == MainCaption::newHand)
            return mainButtonClick(g);
        return fx;
    }
    if (g.knockLayoutOpen) {
        showWarning(g, fx, 6);
        return fx;
    }
    if (g.upcardPhase && g.humanPassed && g.computerPassed) endUpcardPhase(g);
    if (g.computerPassedFirst) g.mustDecideUpcard = true;
    if (g.mustDecideUpcard) {
        showWarning(g, fx, 3);
        return fx;
    }
    if (g.handOver) {
        showWarning(g, fx, 4);
        return fx;
    }
    clearPassFlags(g);
    showHint(g, fx, 3);
    setCaption(g, fx, MainCaption::knock);
    if (g.humanCardCount >= 11) {
        showWarning(g, fx, 11);
        return fx;
    }
    ++g.turnCount;
    g.humanCardCount = 11;
    const int card = drawStock(g, fx);
    addToHand(g.humanHand, card);
    sortHand(g.humanHand);
    emitMove(fx, card, Place::stock, Place::humanHolder, handPosition(g.humanHand, card), false);
    humanHandRebuild(g, fx);
    endUpcardPhase(g);
    g.humanMayDiscard = true;
    emitStockCaption(g, fx);
    if (g.networkGame) announce(fx, Announce::pickupStock);
    emitState(g, fx);
    return fx;
}

Effects discardClick(Game& g) {
    Effects fx;
    fx.reserve(48);
    if (pilesIgnored(g)) return fx;
    g.idleSeconds = 0;
    if (!g.handInProgress) return fx;
    if (g.knockLayoutOpen) {
        showWarning(g, fx, 6);
        return fx;
    }
    if (g.handOver) {
        showWarning(g, fx, 4);
        return fx;
    }
    if (g.firstSide == sideHuman && !g.computerPassed) g.humanPassed = false;
    if (g.humanPassed) {
        showWarning(g, fx, 9);
        return fx;
    }
    showHint(g, fx, 3);
    setCaption(g, fx, MainCaption::knock);
    g.mustDecideUpcard = false;
    if (g.humanCardCount >= 11) {
        showWarning(g, fx, 11);
        return fx;
    }
    if (g.discardCount == 0) return fx;
    g.humanCardCount = 11;
    ++g.turnCount;
    const int card = popDiscard(g);
    if (g.humanPickupCount < maxPickups) g.humanPickups[++g.humanPickupCount] = card;
    updateFacePickupRate(g);
    addToHand(g.humanHand, card);
    sortHand(g.humanHand);
    emitMove(fx, card, Place::discard, Place::humanHolder, handPosition(g.humanHand, card), true);
    Effect top;
    top.kind = EffectKind::discardTop;
    top.card = g.discardTop;
    fx.push_back(std::move(top));
    humanHandRebuild(g, fx);
    g.humanMayDiscard = true;
    endUpcardPhase(g);
    if (g.networkGame) announce(fx, Announce::pickupDiscard);
    emitState(g, fx);
    return fx;
}

Effects holderCardHover(Game& g, int card, bool aboveLowerEdge) {
    Effects fx;
    fx.reserve(48);
    if (!g.humanMayDiscard || !aboveLowerEdge || g.knockLayoutOpen || g.pending != Pending::none)
        return fx;
    if (!inHand(g.humanHand, card) || (g.cardRaised && g.raisedCard == card)) return fx;
    if (g.cardRaised && g.raisedCard) {
        Effect drop;
        drop.kind = EffectKind::cardRaised;
        drop.card = g.raisedCard;
        fx.push_back(std::move(drop));
    }
    g.cardRaised = true;
    g.raisedCard = card;
    Effect raise;
    raise.kind = EffectKind::cardRaised;
    raise.card = card;
    raise.flag = true;
    fx.push_back(std::move(raise));
    return fx;
}

Effects holderCardClick(Game& g, int card, MouseButton button) {
    Effects fx;
    fx.reserve(48);
    if (g.pending != Pending::none || g.computerThinking || !g.handInProgress) return fx;
    g.idleSeconds = 0;
    if (g.knockLayoutOpen) {
        if (g.manualMode == -1) manualMeldAdd(g, fx, card);
        return fx;
    }
    if (g.handOver) return fx;
    if (!g.humanMayDiscard) {
        showWarning(g, fx, 10);
        return fx;
    }
    if (!g.cardRaised || !inHand(g.humanHand, card)) return fx;
    if (button == MouseButton::right && g.caption == MainCaption::knock && g.mainButtonsEnabled)
        g.humanKnocks = true;
    humanDiscard(g, fx, card);
    return fx;
}

Effects endButtonClick(Game& g) {
    Effects fx;
    fx.reserve(48);
    if (g.pending != Pending::none) return fx;
    g.pending = Pending::endConfirm;
    emitText(fx, EffectKind::warning, endConfirmationText(messageNames(g).programTitle), 0, true);
    return fx;
}

Effects warningAnswer(Game& g, bool ok) {
    Effects fx;
    fx.reserve(48);
    const Pending pending = g.pending;
    g.pending = Pending::none;
    switch (pending) {
        case Pending::none:
            break;
        case Pending::knockConfirm:
            if (ok) {
                g.humanKnocks = true;
                if (g.networkGame) announce(fx, Announce::knockNotice);
            }
            break;
        case Pending::endConfirm:
            if (ok) emit(fx, EffectKind::closeTable);
            break;
        case Pending::hollywoodSwitch:
            if (ok) {
                g.options = g.pendingOptions;
                newGameReset(g);
                emit(fx, EffectKind::newGame);
            }
            break;
    }
    return fx;
}

Effects idleSecond(Game& g) {
    Effects fx;
    fx.reserve(48);
    ++g.idleSeconds;
    const int limit = g.idleLimit > 0 ? g.idleLimit : 60;
    if (g.idleSeconds == limit) {
        if (!g.networkGame) emit(fx, EffectKind::remark, 90);
        g.idleSeconds = 0;
    }
    if (g.idleSeconds > 3000) g.idleSeconds = 0;
    return fx;
}

void idleReset(Game& g) {
    g.idleSeconds = 0;
}

Effects layoutButton(Game& g, int index) {
    Effects fx;
    fx.reserve(48);
    if (!g.knockLayoutOpen || g.pending != Pending::none) return fx;
    g.idleSeconds = 0;
    switch (index) {
        case 0: {
            // The deadwood to be scored: the cards left in the holder with own
            // melds, else the automatic layout's.
            const bool own = g.manualMode != 0;
            if (g.humanKnocks) {
                const int deadwood = own ? unplacedPoints(g) : g.humanDeadwood;
                if (deadwood > g.knockValue) {
                    emit(fx, EffectKind::sound, soundError);
                    layoutText(fx, LayoutElement::label0,
                               "Sorry, deadwood exceeds knock value. Can't Knock.", true);
                    return fx;
                }
            }
            if (g.manualMode == -1) {
                const int m = g.manual.workingMeld;
                if (m >= 1 && m <= 3 && (g.manual.size[m] == 1 || g.manual.size[m] == 2)) {
                    g.manual.cardsPlaced -= g.manual.size[m];
                    g.manual.cards[m].fill(0);
                    g.manual.size[m] = 0;
                    emit(fx, EffectKind::sound, soundError);
                    layoutText(fx, LayoutElement::warning,
                               "Meld " + std::to_string(m) + " was invalid");
                    g.manual.workingMeld = std::max(1, m - 1);
                    humanHandRebuild(g, fx, false);
                    layoutText(fx, LayoutElement::line1, deadwoodLine(g.humanHandPoints));
                    g.manualMode = 99;
                    return fx;
                }
            }
            g.manualMode = own && g.manual.cardsPlaced > 1 ? 2 : 0;
            g.meldsChosen = 0;
            for (int m = 1; m <= 3; ++m) g.meldsChosen += g.manual.size[m] >= 3 ? 1 : 0;
            emit(fx, EffectKind::layoutWindowClose);
            emit(fx, EffectKind::hint, hintHidden);
            if (g.networkGame && g.humanKnocks) {
                // Our knock: the peer lays off and continues; then we score.
                humanLayoutForScore(g);
                g.localKnockPending = true;
                g.localKnockPoints = g.humanLayout.deadwood;
                announce(fx, Announce::discard, g.discardTop, true, g.localKnockPoints);
                emit(fx, EffectKind::pause, 5);
                announceLayout(fx, g.humanLayout);
                emit(fx, EffectKind::pause, 5);
                announce(fx, Announce::continueNotice, 0, false, g.localKnockPoints);
                emit(fx, EffectKind::pause, 5);
                setCaption(g, fx, MainCaption::newHand);
                showStatus(g, fx, g.localKnockPoints == 0 ? 28 : 27);
                g.remoteWait = RemoteWait::continueNotice;
                layoutWindowClose(g, fx, false);
                setMainButtons(g, fx, false);
                g.humanMayDiscard = false;
                g.cardRaised = false;
                emitState(g, fx);
                break;
            }
            handScore(g, fx);
            if (g.networkGame) {
                announceLayout(fx, g.humanLayout);
                announce(fx, Announce::continueNotice, 0, false, g.humanLayout.deadwood);
            }
            setCaption(g, fx, MainCaption::newHand);
            emit(fx, EffectKind::holderHide);
            g.handOver = true;
            g.handInProgress = false;
            layoutWindowClose(g, fx, false);
            g.humanMayDiscard = false;
            g.cardRaised = false;
            emitState(g, fx);
            break;
        }
        case 1: {
            if (g.manualMode == 0) {
                emitFlag(fx, EffectKind::layoutButtonVisible, true, 3);
                g.manualMode = -1;
                layoutText(fx, LayoutElement::button1, "New Meld");
                ownMeldsBack(g, fx);
                g.manual.workingMeld = 1;
                layoutText(fx, LayoutElement::label0, firstChoiceText(g));
                layoutText(fx, LayoutElement::line1,
                           g.computerKnocks ? handPointsLine(g.layoutHandPoints)
                                            : deadwoodLine(g.humanHandPoints));
                layoutText(fx, LayoutElement::label1, "Working Meld#  1");
                layoutText(fx, LayoutElement::warning, "Select Meld Cards");
                break;
            }
            g.manualMode = -1;
            humanHandRebuild(g, fx, false);
            layoutText(fx, LayoutElement::line1, deadwoodLine(g.humanHandPoints));
            const int m = g.manual.workingMeld;
            if (m > 3) {
                layoutText(fx, LayoutElement::label1, "3 Melds already chosen");
            } else if (g.manual.size[m] > 2) {
                g.manual.workingMeld = m + 1;
                layoutText(fx, LayoutElement::label1, "Working Meld#  " + std::to_string(m + 1));
            } else {
                layoutText(fx, LayoutElement::label1, "Finish Meld " + std::to_string(m));
                layoutText(fx, LayoutElement::warning, "Incomplete Meld");
            }
            break;
        }
        case 2:
            if (!g.humanKnocks || g.computerKnocks) return fx;
            emitFlag(fx, EffectKind::layoutRowHide, false, 0);
            fx.back().side = sideHuman;
            clearOwnMelds(g);
            humanHandRebuild(g, fx, false);
            layoutWindowClose(g, fx);
            g.humanMayDiscard = false;
            g.cardRaised = false;
            if (g.networkGame) {
                announce(fx, Announce::discard, g.discardTop);
                announce(fx, Announce::cancelKnock);
            }
            // The discard now stands as an ordinary one, so the two-cards
            // rule applies to it like to any other.
            if (drawCheck(g, fx)) break;
            computerTurn(g, fx);
            break;
        case 3:
            if (g.manualMode == 0) return fx;
            ownMeldsBack(g, fx);
            layoutText(fx, LayoutElement::label0, firstChoiceText(g));
            layoutText(fx, LayoutElement::line1,
                       g.computerKnocks ? handPointsLine(g.layoutHandPoints)
                                        : deadwoodLine(g.humanDeadwood));
            layoutText(fx, LayoutElement::label1, "Choose your own melds");
            layoutText(fx, LayoutElement::label2, g.computerKnocks ? "" : "Exit without knocking");
            layoutText(fx, LayoutElement::warning, "");
            g.manual.workingMeld = 1;
            break;
        default:
            break;
    }
    return fx;
}

// ---------------------------------------------------------------- network

namespace {
bool inComputerHand(const Game& g, int card) {
    return inHand(g.computerHand, card);
}

// Every card of a layout from the peer must be one of the peer's cards, once.
bool layoutFromPeerValid(const Game& g, const HandLayout& l) {
    if (l.meldCount < 0 || l.meldCount > 3 || l.deadwoodCount < 0 || l.deadwoodCount > 11)
        return false;
    std::array<bool, deckSize + 1> seen{};
    auto take = [&](int card) {
        if (!isCard(card) || seen[card] || !inComputerHand(g, card)) return false;
        seen[card] = true;
        return true;
    };
    for (int m = 0; m < l.meldCount; ++m) {
        if (l.meldSize[m] < 3 || l.meldSize[m] > 11) return false;
        for (int k = 0; k < l.meldSize[m]; ++k)
            if (!take(l.melds[m][k])) return false;
    }
    for (int k = 0; k < l.deadwoodCount; ++k)
        if (!take(l.deadwoodCards[k])) return false;
    return true;
}
}  // namespace

Effects remoteDeck(Game& g, const DeckCards& deck) {
    Effects fx;
    std::array<bool, deckSize + 1> seen{};
    for (int k = 1; k <= deckSize; ++k) {
        if (!isCard(deck[k]) || seen[deck[k]])
            return fx;  // not a deck: ignored, the table keeps waiting
        seen[deck[k]] = true;
    }
    g.presetDecks.push_back(deck);
    if (!g.handInProgress || g.handOver) showStatus(g, fx, 25);
    return fx;
}

Effects remotePass(Game& g) {
    Effects fx;
    if (g.remoteWait != RemoteWait::pickup || !g.upcardPhase ||
        (g.humanPassed && g.computerPassed) || !(g.humanPassed || g.firstSide == sideComputer))
        return fx;
    g.remoteWait = RemoteWait::none;
    g.computerThinking = false;
    setCaption(g, fx, MainCaption::pass);
    g.computerPassed = true;
    g.computerPassedFirst = g.firstSide == sideComputer;
    mainButtonsFollowHand(g, fx);
    yourTurn(g, fx);
    emitState(g, fx);
    return fx;
}

Effects remotePickup(Game& g, bool fromDiscard) {
    Effects fx;
    if (g.remoteWait != RemoteWait::pickup) return fx;
    if (fromDiscard &&
        (g.discardCount == 0 || (g.upcardPhase && g.humanPassed && g.computerPassed)))
        return fx;
    if (fromDiscard) {
        if (g.upcardPhase) {
            setCaption(g, fx, MainCaption::knock);
            g.mustDecideUpcard = false;
        }
        const int card = popDiscard(g);
        g.computerHand[handSlots] = card;
        g.lastTakenCard = card;
        emitMove(fx, card, Place::discard, Place::computerHand, handSlots, true);
        Effect top;
        top.kind = EffectKind::discardTop;
        top.card = g.discardTop;
        fx.push_back(std::move(top));
    } else {
        const int card = drawStock(g, fx);
        g.computerHand[handSlots] = card;
        emitMove(fx, card, Place::stock, Place::computerHand, handSlots, false);
        emitStockCaption(g, fx);
    }
    g.computerCardCount = 11;
    endUpcardPhase(g);
    g.remoteWait = RemoteWait::discard;
    showStatus(g, fx, 2);
    return fx;
}

Effects remoteDiscard(Game& g, int card, bool knock) {
    Effects fx;
    if (g.remoteWait != RemoteWait::discard || !inComputerHand(g, card)) return fx;
    int slot = handSlots;
    for (int s = 1; s <= handSlots; ++s)
        if (g.computerHand[s] == card) slot = s;
    g.computerHand[slot] = g.computerHand[handSlots];
    g.computerHand[handSlots] = 0;
    g.computerCardCount = 10;
    pushDiscard(g, fx, card);
    emitStockCaption(g, fx);
    if (knock) {
        g.computerKnocks = true;
        g.computerDeadwood = layoutComputerHand(g, nullptr).deadwood;
        emit(fx, EffectKind::remark, g.computerDeadwood == 0 ? 6 : 7);
    }
    emit(fx, EffectKind::computerFanCloses);
    emitMove(fx, card, Place::computerHand, Place::discard, slot, true);
    g.computerHandSorted = g.computerHand;
    sortHand(g.computerHandSorted);
    g.computerThinking = false;
    g.idleSeconds = 0;
    if (knock) {
        g.remoteWait = RemoteWait::layout;  // its layout comes next
        emitState(g, fx);
        return fx;
    }
    g.remoteWait = RemoteWait::none;
    if (drawCheck(g, fx)) return fx;
    mainButtonsFollowHand(g, fx);
    yourTurn(g, fx);
    emitState(g, fx);
    return fx;
}

Effects remoteLayout(Game& g, const HandLayout& layout) {
    Effects fx;
    const bool theirKnock = g.remoteWait == RemoteWait::layout && g.computerKnocks;
    const bool ourKnock = g.localKnockPending;
    if ((!theirKnock && !ourKnock) || !layoutFromPeerValid(g, layout)) return fx;
    g.computerLayout = layout;
    g.computerLayout.deadwood = layoutDeadwood(layout);
    g.computerLayoutReceived = true;
    if (ourKnock) {
        // Their laid-off hand: shown now, scored when they continue.
        emit(fx, EffectKind::computerFanCloses);
        showLayout(fx, g.computerLayout, sideComputer);
        return fx;
    }
    g.remoteWait = RemoteWait::none;
    g.computerDeadwood = g.computerLayout.deadwood;
    emit(fx, EffectKind::computerFanCloses);
    showLayout(fx, g.computerLayout, sideComputer);
    g.humanLayout = layoutHumanHand(g, &g.computerLayout);
    g.humanDeadwood = g.humanLayout.deadwood;
    showLayout(fx, g.humanLayout, sideHuman);
    layoutWindowOpen(g, fx);
    return fx;
}

Effects remoteContinue(Game& g) {
    Effects fx;
    if (!g.localKnockPending || g.remoteWait != RemoteWait::continueNotice) return fx;
    g.remoteWait = RemoteWait::none;
    g.localKnockPending = false;
    emitText(fx, EffectKind::statusHide, "");
    announce(fx, Announce::gameComplete);
    emit(fx, EffectKind::pause, 10);
    g.humanKnocks = true;
    handScore(g, fx, true);
    g.humanKnocks = false;
    g.computerKnocks = false;
    setCaption(g, fx, MainCaption::newHand);
    emit(fx, EffectKind::holderHide);
    g.handOver = true;
    g.handInProgress = false;
    setMainButtons(g, fx, true);
    emitFlag(fx, EffectKind::tableButtons, true);
    emitState(g, fx);
    return fx;
}

Effects remoteCancelKnock(Game& g) {
    Effects fx;
    if (g.remoteWait == RemoteWait::layout && g.computerKnocks) {
        // The knock is withdrawn; the discard stands and it is our turn.
        g.computerKnocks = false;
        g.remoteWait = RemoteWait::none;
        if (drawCheck(g, fx)) return fx;
        mainButtonsFollowHand(g, fx);
        yourTurn(g, fx);
        emitState(g, fx);
    }
    return fx;
}

Effects optionsOpenRequest(Game& g) {
    Effects fx;
    fx.reserve(48);
    if (g.handInProgress && !g.handOver) showWarning(g, fx, 8);
    return fx;
}

Effects gameOptionsSet(Game& g, const GameOptions& options) {
    Effects fx = optionsOpenRequest(g);
    if (!fx.empty()) return fx;
    const GameOptions wanted = gameOptionsSanitized(options);
    if (wanted.hollywoodScoring != g.options.hollywoodScoring && g.handsPlayed > 0) {
        g.pendingOptions = wanted;
        g.pending = Pending::hollywoodSwitch;
        showWarning(g, fx, wanted.hollywoodScoring ? 21 : 22);
        return fx;
    }
    g.options = wanted;
    return fx;
}

}  // namespace corvale::engine
