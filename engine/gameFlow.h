#pragma once

// The steps the table's inputs are made of, shared by the files of the game
// engine (deal and turns, layout window, scoring, network). Not for use
// outside the engine: the inputs in game.h are the interface.

#include <string>

#include "engine/effects.h"
#include "engine/gameState.h"
#include "engine/messages.h"
#include "engine/scoring.h"

namespace corvale::engine::flow {

// Where the fields of an effect of a kind not made (see madeEffectKinds) go:
// written, never read.
Effect& unmadeEffect();

// A new effect of this kind at the end of the list, to be filled in place.
inline Effect& addEffect(Effects& fx, EffectKind kind) {
    if (!effectMade(kind)) [[unlikely]]
        return unmadeEffect();
    Effect& e = fx.emplace_back();
    e.kind = kind;
    return e;
}
void emit(Effects& fx, EffectKind kind, int code = 0);
void emitText(Effects& fx, EffectKind kind, std::string text, int code = 0, bool flag = false);
void emitText(Effects& fx, EffectKind kind, const char* text, int code = 0, bool flag = false);
void emitFlag(Effects& fx, EffectKind kind, bool flag, int code = 0);
void emitMove(Effects& fx, int card, Place from, Place to, int slot, bool faceUp);
void emitState(Game& g, Effects& fx);
// Moves the hand to `phase` and sets the flags that mirror it.
void setPhase(Game& g, HandPhase phase);
// The human's turn to take a card: the upcard decision while it is open,
// else the draw.
void humanToDraw(Game& g);
void setCaption(Game& g, Effects& fx, MainCaption caption);
void setMainButtons(Game& g, Effects& fx, bool enabled);
MessageNames messageNames(const Game& g);
void showWarning(Game&, Effects& fx, int code, const MessageNames& names);
void showWarning(Game& g, Effects& fx, int code);
void showHint(Game& g, Effects& fx, int p);
void announce(Effects& fx, Announce what, int card = 0, bool knock = false, int points = 0);
void showStatus(Game& g, Effects& fx, int code);
void yourTurn(Game& g, Effects& fx);
void emitStockCaption(Game& g, Effects& fx);
void clearPassFlags(Game& g);
void endUpcardPhase(Game& g);
void sortHand(HandSlots& hand);
bool inHand(const HandSlots& hand, int card);
bool placedInOwnMelds(const Game& g, int card);
int unplacedPoints(const Game& g);
int handPosition(const HandSlots& hand, int card);
void mainButtonsFollowHand(Game& g, Effects& fx);
void humanHandRebuild(Game& g, Effects& fx, bool followButtons = true);
// humanHandRebuild for a hand that is sorted already.
void humanHandShow(Game& g, Effects& fx, bool followButtons = true);
void removeFromHand(HandSlots& hand, int card);
void addToHand(HandSlots& hand, int card);
// addToHand and sortHand; returns the card's slot.
int addToSortedHand(HandSlots& hand, int card);
// The card's slot, then removeFromHand and sortHand.
int removeFromSortedHand(HandSlots& hand, int card);
void pushDiscard(Game& g, Effects& fx, int card);
int popDiscard(Game& g);
int drawStock(Game& g, Effects& fx);
void showLayout(Effects& fx, const HandLayout& l, int side);
void layoutText(Effects& fx, LayoutElement element, std::string text, bool red = false);
void layoutText(Effects& fx, LayoutElement element, const char* text, bool red = false);
std::string deadwoodLine(int value);
std::string handPointsLine(int points);
const char* firstChoiceText(const Game& g);
void clearOwnMelds(Game& g);
void layoutWindowOpen(Game& g, Effects& fx);
void layoutWindowClose(Game& g, Effects& fx, bool hideWindow = true);
void humanLayoutForScore(Game& g);
void announceLayout(Effects& fx, const HandLayout& l);
void handScore(Game& g, Effects& fx, bool humanLayoutReady = false);
void storeGame(Game& g, Effects& fx, int winner, int net);
void gameWonMessage(Game& g, Effects& fx, int winner, bool maxHands);
void gameEndCheck(Game& g, Effects& fx);
// The three Hollywood games worked out from the hands scored so far.
HollywoodResult hollywoodSettleGame(const Game& g);
void hollywoodCheck(Game& g, Effects& fx);
void newGameReset(Game& g);
void humanTurnStart(Game& g, Effects& fx);
DeckCards nextDeck(Game& g, bool dealsNext);
void startHand(Game& g, Effects& fx);
bool drawCheck(Game& g, Effects& fx);
const SideMoves& computerMoves(const Game& g);
void computerKnockLayout(Game& g, Effects& fx);
// The computer side knocked with g.computerLayout: both layouts are shown
// (the human's with its layoffs) and the layout window opens.
void knockLayoutsShow(Game& g, Effects& fx);
void computerTurn(Game& g, Effects& fx);
bool pilesIgnored(const Game& g);
void humanDiscard(Game& g, Effects& fx, int card);
void manualMeldAdd(Game& g, Effects& fx, int card);
void ownMeldsBack(Game& g, Effects& fx);

}  // namespace corvale::engine::flow
