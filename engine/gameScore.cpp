// Scoring a confirmed hand, and the end of games and matches.

#include <algorithm>
#include <array>

#include "engine/arrangement.h"
#include "engine/builtinPlayer.h"
#include "engine/cards.h"
#include "engine/computerPlayer.h"
#include "engine/game.h"
#include "engine/gameFlow.h"
#include "engine/handLayout.h"
#include "engine/messages.h"
#include "engine/scoring.h"
#include "engine/tableCodes.h"

namespace corvale::engine {

namespace flow {

// ---------------------------------------------------------------- scoring

// The human's layout as it will be scored (own melds or the finder's).
void humanLayoutForScore(Game& g) {
    // Copies slots 1..11 into the 0-based holder that layoutOwnMelds reads.
    std::array<int, handSlots> holder{};
    for (int s = 1; s <= handSlots; ++s) holder[s - 1] = g.humanHand[s];
    const HandLayout* knocker = g.computerKnocks ? &g.computerLayout : nullptr;
    // Own melds count only outside automatic mode and once more than one card is placed. Otherwise
    // the finder lays the hand out. When the computer knocked, either path lays off onto its
    // layout.
    g.humanLayout = g.manualMode != manualAutomatic && g.manual.cardsPlaced > 1
                        ? layoutOwnMelds(g.manual, holder, knocker)
                        : layoutHumanHand(g, knocker);
}

// Each card goes into the effect as a triple: card, group (meld number 1..3, or groupDeadwood) and
// mark (markLaidOff for a laid-off deadwood card, else markNone). For example, a card of melds[0]
// goes in with group 1.
void announceLayout(Effects& fx, const HandLayout& l) {
    Effect& e = addEffect(fx, EffectKind::announce);
    e.code = static_cast<int>(Announce::layout);
    for (int m = 0; m < l.meldCount; ++m)
        for (int k = 0; k < l.meldSize[m]; ++k)
            e.cards.insert(e.cards.end(), {l.melds[m][k], m + 1, markNone});
    for (int k = 0; k < l.deadwoodCount; ++k)
        e.cards.insert(e.cards.end(),
                       {l.deadwoodCards[k], groupDeadwood, l.laidOff[k] ? markLaidOff : markNone});
}

// Lays out whichever hands still need it, then scores the hand, moves the totals, picks the next
// dealer offline, stores the hand records and checks for the end of the game. The knock flags are
// read once at entry; remoteContinue sets humanKnocks just for this call and clears it afterwards.
void handScore(Game& g, Effects& fx, bool humanLayoutReady) {
    const bool humanKnocked = g.humanKnocks;
    const bool computerKnocked = g.computerKnocks;
    std::array<int, handSlots> holder{};
    for (int s = 1; s <= handSlots; ++s) holder[s - 1] = g.humanHand[s];
    // The computer lays out first when it knocked; the human lays off onto it.
    if (humanLayoutReady) {
        // A peer's layout is on the table since it arrived: a second showing
        // would fold the fan over it and repeat its first card.
        if (!g.computerLayoutReceived) {
            // The human knocked and is laid out. The computer lays off onto that layout, but not
            // after a gin (deadwood 0), when the knocker pointer is null.
            g.computerLayout =
                layoutComputerHand(g, g.humanLayout.deadwood != 0 ? &g.humanLayout : nullptr);
            emit(fx, EffectKind::computerFanCloses);
            showLayout(fx, g.computerLayout, sideComputer);
        }
    } else if (computerKnocked) {
        // The computer knocked, so its layout is made first without layoffs and the human lays off
        // onto it. A layout received from the peer is kept.
        if (!g.computerLayoutReceived) g.computerLayout = layoutComputerHand(g, nullptr);
        g.humanLayout = g.manualMode == manualOwnMelds
                            ? layoutOwnMelds(g.manual, holder, &g.computerLayout)
                            : layoutHumanHand(g, &g.computerLayout);
    } else {
        // No knock flag is ready: the human is laid out first, and the computer lays off unless
        // the human has gin.
        g.humanLayout = g.manualMode == manualOwnMelds ? layoutOwnMelds(g.manual, holder, nullptr)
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
    {
        HandEnding& e = g.lastHandEnding;
        ++e.serial;
        e.humanKnocked = humanKnocked;
        // Example: the human knocks with 6 and the computer ends with 14 after layoffs.
        // knockerDeadwood is 6, defenderDeadwood 14, gin is false, and undercut is false while
        // handWinner is winnerHuman.
        e.knockerDeadwood = humanKnocked ? h : c;
        e.defenderDeadwood = humanKnocked ? c : h;
        e.gin = e.knockerDeadwood == 0;
        // The knocker's winner number is compared here. HandWinner numbers differ from Side, so
        // humanKnocked must be mapped rather than reused.
        e.undercut = !e.gin && g.handWinner != (humanKnocked ? winnerHuman : winnerComputer);
        e.hollywood = g.options.hollywoodScoring;
    }
    const int humanPoints = g.humanHandScore + g.humanHandBonus;
    const int computerPoints = g.computerHandScore + g.computerHandBonus;
    g.humanPrevTotal = g.humanGameTotal;
    g.computerPrevTotal = g.computerGameTotal;
    if (g.options.hollywoodScoring) {
        // Under Hollywood scoring, the totals hold only this hand's points. Whether the game is
        // over comes from the hand records in hollywoodCheck.
        g.humanGameTotal = humanPoints;
        g.computerGameTotal = computerPoints;
    } else {
        g.humanGameTotal += humanPoints;
        g.computerGameTotal += computerPoints;
    }
    // A network game always alternates the dealer.
    if (g.networkGame) {
    } else if (g.handWinner == winnerHuman) {
        // humanDeals is written as the opposite of the next dealer, in the same way preparedGame
        // sets it opposite to humanDealsFirst. With neither rule set, or with no hand winner, it
        // stays unchanged.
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

    Effect& score = addEffect(fx, EffectKind::score);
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

    // The cap keeps the index within entries 1..120. Once 120 hands are reached, entry 120 is the
    // one overwritten.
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
    // The winner's entry gets the net and the other gets 0; with winnerNone, both get 0.
    g.gameNetHuman[g.gamesStored] = winner == winnerHuman ? net : 0;
    g.gameNetComputer[g.gamesStored] = winner == winnerComputer ? net : 0;
    // gamesStored stops at maxGamesPerMatch. Reaching it closes the match by summing all 120
    // stored games into the last-match totals.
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
    showWarning(g, fx, warning::maxGamesPerMatch);
    // renewMatches makes the next hand start renew the match store.
    if (g.matchesStored >= maxMatchesStored) {
        showWarning(g, fx, warning::maxMatchesStored);
        g.renewMatches = true;
    }
}

void gameWonMessage(Game& g, Effects& fx, int winner, bool maxHands) {
    MessageNames names = messageNames(g);
    names.winnerName = winner == winnerHuman ? g.playerName : g.opponentName;
    names.maxHandsReached = maxHands;
    // A network game reports the win in the status line; a local game shows a warning.
    if (g.networkGame)
        emitText(fx, EffectKind::status, statusText(status::gameWon, names), status::gameWon);
    else
        showWarning(g, fx, warning::gameWon, names);
}

void gameEndCheck(Game& g, Effects& fx) {
    const bool maxHands = g.handsPlayed >= maxHandsPerGame;
    // At the hand limit, the target is the larger total, so the check below always passes and the
    // game ends. Example: 120 hands with totals 90 and 75 gives target 90, and the human wins.
    // Equal totals give winnerNone.
    const int target =
        maxHands ? std::max(g.humanGameTotal, g.computerGameTotal) : g.options.gameScoreValue;
    if (g.humanGameTotal < target && g.computerGameTotal < target) return;
    g.gameWinner = g.humanGameTotal > g.computerGameTotal   ? winnerHuman
                   : g.computerGameTotal > g.humanGameTotal ? winnerComputer
                                                            : winnerNone;
    const int n = std::min(g.handsPlayed, maxHandsPerGame);
    // Hand records start at entry 1, so each span begins one past the array start and holds n
    // entries.
    const Settlement s = settleGame({g.handRecordsHuman.data() + 1, static_cast<std::size_t>(n)},
                                    {g.handRecordsComputer.data() + 1, static_cast<std::size_t>(n)},
                                    g.humanGameTotal, g.computerGameTotal, g.gameWinner, g.options);
    gameWonMessage(g, fx, g.gameWinner, maxHands);
    emit(fx, EffectKind::scorePad, 1);
    emit(fx, EffectKind::saveScores);
    // settleGame's net winnings are what storeGame credits to the winner.
    storeGame(g, fx, g.gameWinner, s.netWinnings);
}

HollywoodResult hollywoodSettleGame(const Game& g) {
    // Copies the points of entries 1..n into 0-based arrays. The settlement is told whether the
    // hand limit was reached.
    const int n = std::min(g.handsPlayed, maxHandsPerGame);
    std::array<int, maxHandsPerGame> human{};
    std::array<int, maxHandsPerGame> computer{};
    for (int i = 1; i <= n; ++i) {
        human[i - 1] = g.handRecordsHuman[i].points;
        computer[i - 1] = g.handRecordsComputer[i].points;
    }
    return hollywoodSettle({human.data(), static_cast<std::size_t>(n)},
                           {computer.data(), static_cast<std::size_t>(n)}, g.options,
                           g.handsPlayed >= maxHandsPerGame);
}

void hollywoodCheck(Game& g, Effects& fx) {
    // The score pad and save happen after every Hollywood hand, before it is known whether the
    // game is finished.
    emit(fx, EffectKind::scorePad, 2);
    emit(fx, EffectKind::saveScores);
    const bool maxHands = g.handsPlayed >= maxHandsPerGame;
    const HollywoodResult r = hollywoodSettleGame(g);
    if (!r.finished) return;
    g.gameWinner = r.winner;
    // Only this path sets the newHand caption itself; gameEndCheck leaves the caption to its
    // callers.
    setCaption(g, fx, MainCaption::newHand);
    gameWonMessage(g, fx, r.winner, maxHands);
    storeGame(g, fx, r.winner, r.difference);
}

}  // namespace flow

// Tells whether the hands played so far end the game, using the same rules as gameEndCheck and
// hollywoodCheck but emitting nothing. It is false before any hand is scored.
bool gameDecided(const Game& g) {
    const int n = std::min(g.handsPlayed, maxHandsPerGame);
    if (n < 1) return false;
    const bool maxHands = g.handsPlayed >= maxHandsPerGame;
    if (!g.options.hollywoodScoring)
        return maxHands || g.humanGameTotal >= g.options.gameScoreValue ||
               g.computerGameTotal >= g.options.gameScoreValue;
    std::array<int, maxHandsPerGame> human{};
    std::array<int, maxHandsPerGame> computer{};
    for (int i = 1; i <= n; ++i) {
        human[i - 1] = g.handRecordsHuman[i].points;
        computer[i - 1] = g.handRecordsComputer[i].points;
    }
    return hollywoodSettle({human.data(), static_cast<std::size_t>(n)},
                           {computer.data(), static_cast<std::size_t>(n)}, g.options, maxHands)
        .finished;
}

}  // namespace corvale::engine
