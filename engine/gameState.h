#pragma once

// All state of the card game in one object. Field names follow the game's
// own vocabulary (humanHand, cardsDealt, handInProgress, ...). Card arrays are
// numbered from 1 like the slots and piles they model; entry 0 is unused and a
// card value of 0 means "empty".

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/gameOptions.h"
#include "engine/random.h"

namespace corvale::engine {

// Side numbers of the turn sequence.
enum Side { sideHuman = 1, sideComputer = 2 };

// Hand winner numbers of the scoring (note: differ from Side).
enum HandWinner { winnerNone = 0, winnerComputer = 1, winnerHuman = 2 };

inline constexpr int handSlots = 11;
inline constexpr int deckSize = 52;
inline constexpr int discardPileSize = 32;
inline constexpr int maxPickups = 20;

using HandSlots = std::array<int, handSlots + 1>;        // slots 1..11
using DeckCards = std::array<int, deckSize + 1>;         // entries 1..52
using PileCards = std::array<int, discardPileSize + 1>;  // entries 1..32

struct Game;

// The decisions of the computer side. The built-in computer player is the
// default; tests and the simulator may put their own in.
class SideMoves {
  public:
    virtual ~SideMoves() = default;
    // Take the top discard (true) or not; in the upcard phase "not" is a pass
    // when the rules allow one, otherwise a stock draw.
    virtual bool takeDiscard(Game& game) const = 0;
    // Slot (1..11) of computerHand to throw; computerHand holds 11 cards.
    virtual int discardSlot(Game& game) const = 0;
    // After the discard: knock (or go gin) now?
    virtual bool knock(Game& game) const = 0;
};

struct Traits {
    int intelligence = 5;
    int intuition = 5;
    int luck = 5;
    int boldness = 5;
    int recall = 5;
    bool operator==(const Traits&) const = default;
};

// One hand of a game for one side: hand score plus bonus, and the new total.
// handRecordText() gives the stored text form.
struct HandRecord {
    int points = 0;
    int total = 0;
};

// How the last scored hand ended, kept for the player's history: the knock
// flags are cleared again before the table has shown the score.
struct HandEnding {
    int serial = 0;  // grows with every scored hand of this run
    bool humanKnocked = false;
    int knockerDeadwood = 0;
    int defenderDeadwood = 0;  // after lay-offs
    bool gin = false;
    bool undercut = false;  // the knocker lost the hand
    bool hollywood = false;
};

// A decision the engine waits for (the answer is the next input).
enum class Pending { none, knockConfirm, endConfirm, hollywoodSwitch };

// What a network game waits for from the remote player (the computer side).
enum class RemoteWait { none, pickup, discard, layout, continueNotice };

// Where the hand stands. handStateName() gives its name. The flags of Game
// that the table reads (handInProgress, handOver, handDrawn, knockLayoutOpen,
// computerThinking, humanMayDiscard) follow from it: setPhase() writes them
// together with the phase, and nothing else writes them.
enum class HandPhase {
    idle,          // no hand dealt yet at this table
    upcard,        // the human decides on the upcard (or, both passed, must draw from the stock)
    humanDraw,     // the human takes the stock card or the top discard
    humanDiscard,  // the human holds eleven cards and throws one
    computerTurn,  // the computer side moves; in a network game: waiting for the peer
    knockLayout,   // the layout confirmation window is open
    drawn,         // two cards left on the stock: the hand is a draw, to be dealt again
    handOver,      // the hand is scored
};

// The layout window's own-melds mode. The numbers are those the table has
// always used for it.
enum ManualMode : int {
    manualAutomatic = 0,     // the meld finder's layout
    manualChoosing = -1,     // the player picks own melds from the holder
    manualOwnMelds = 2,      // own melds confirmed: they are scored
    manualMeldRefused = 99,  // an incomplete meld was taken back; choosing goes on
};

// Caption of the main button (ssc_buttons 0 and 5).
enum class MainCaption { start, pass, knock, newHand };

// A hand split into melds and deadwood as it is laid out and scored.
struct HandLayout {
    int meldCount = 0;
    std::array<std::array<int, 14>, 3> melds{};  // cards of meld m (0-based m), entries 0..size-1
    std::array<int, 3> meldSize{};
    std::array<int, 3> meldSetRank{};  // rank of a set, 0 for a run
    std::array<int, 11> deadwoodCards{};
    std::array<bool, 11> laidOff{};  // deadwood card laid off onto the knocker's melds (mark 7)
    int deadwoodCount = 0;
    int deadwood = 0;                   // value of the deadwood not laid off
    int markedInMeldCount = 0;          // meld cards shown with the layoff mark (four of a kind
    std::array<int, 2> markedInMeld{};  // beside the knocker's run); they change no count
};

// The human's own melds in the layout window.
struct ManualMelds {
    std::array<std::array<int, handSlots + 1>, 4> cards{};  // [m][k], m = 1..3, k = 1..11
    std::array<int, 4> size{};                              // manualMeldSize(1..3)
    int workingMeld = 1;
    int cardsPlaced = 0;  // manualCardsPlaced
};

struct Game {
    GameOptions options;
    Traits computerTraits;
    int gameSpeed =
        14;  // 5..20 from the game speed slider; pauses are 10 - speed / 20 - speed ticks
    bool reseedEachHand = true;  // the table reseeds from the clock at every hand start; tests and
                                 // the simulator don't
    const SideMoves* computerMoves = nullptr;  // null: the built-in computer player
    bool networkGame = false;
    Random rng;  // the one uniform source: shuffles, random discards and knock thresholds
    std::string playerName;    // for the texts of game end
    std::string opponentName;  // the character's name

    // ---- cards, deck and deal
    DeckCards deck{};
    int cardsDealt = 0;
    int drawLimit = 50;
    HandSlots humanHand{};
    HandSlots computerHand{};
    HandSlots humanHandSorted{};
    HandSlots computerHandSorted{};
    int humanCardCount = 0;
    int computerCardCount = 0;
    int humanCardsHeld = 0;
    int humanHandPoints = 0;
    PileCards discardPile{};
    int discardCount = 0;
    int discardTop = 0;
    int upcardRank = 0;
    bool upcardIsSpade = false;
    int firstSide = sideHuman;
    bool humanDeals = false;
    HandPhase phase = HandPhase::idle;
    // ---- read-only mirrors of `phase` (see HandPhase)
    bool handInProgress = false;  // dealt and not yet scored (a drawn hand stays in progress)
    bool handOver = false;        // drawn or scored
    bool handDrawn = false;
    bool knockLayoutOpen = false;
    bool computerThinking = false;
    bool humanMayDiscard = false;

    int stockDraws = 0;          // stock draws by either side this hand
    int stockPicture = 5;        // top visible stock picture (5..0)
    int discardsMade = 0;        // discards by either side this hand
    PileCards discardHistory{};  // discards made, in order (1..discardsMade)
    int discardPictureStep = 0;  // 0..5 stacked discard pictures

    // ---- turn sequence
    MainCaption caption = MainCaption::start;
    bool mainButtonsEnabled = true;
    bool upcardPhase = false;
    bool humanPassed = false;
    bool computerPassed = false;
    bool computerPassedFirst = false;
    bool mustDecideUpcard = false;
    bool cardRaised = false;
    int raisedCard = 0;
    bool humanKnocks = false;
    bool computerKnocks = false;
    int turnCount = 0;
    Pending pending = Pending::none;
    int idleSeconds = 0;
    int idleLimit = 30;            // seconds; the setting 0 means 60
    bool firstHandOfTable = true;  // remark 120 when the first hand starts

    // ---- what the computer remembers
    std::array<int, maxPickups + 1> humanPickups{};
    int humanPickupCount = 0;
    double facePickupRate = 0.0;
    int lastTakenCard = 0;
    int noThrowBack = 0;
    bool collecting = false;
    int undercutCount = 0;
    int handsScoredCount = 1;

    // ---- hand endings
    int knockValue = 10;
    int humanDeadwood = 0;
    int computerDeadwood = 0;
    int scoreMultiplier = 1;
    bool handDoubled = false;
    int humanHandScore = 0;
    int computerHandScore = 0;
    int humanHandBonus = 0;
    int computerHandBonus = 0;
    int humanGameTotal = 0;
    int computerGameTotal = 0;
    int humanPrevTotal = 0;
    int computerPrevTotal = 0;
    int humanBoxes = 0;
    int computerBoxes = 0;
    bool humanHasBox = false;
    bool computerHasBox = false;
    int handWinner = winnerNone;
    int handsPlayed = 0;
    std::array<HandRecord, maxHandsPerGame + 1> handRecordsHuman{};  // entries 1..handsPlayed
    std::array<HandRecord, maxHandsPerGame + 1> handRecordsComputer{};
    HandEnding lastHandEnding;

    // ---- layout confirmation window
    ManualMode manualMode = manualAutomatic;
    ManualMelds manual;
    int meldsChosen = 0;
    HandLayout humanLayout;  // as shown / scored
    HandLayout computerLayout;
    int layoutHandPoints = 0;      // "HandPoints: " after the computer's knock
    bool savedCardRaised = false;  // the raised card when the window opened

    // ---- game and match
    int gamesPlayed = 0;
    int gamesStored = 0;
    int gamesPlayedAtReset = 0;  // gamesPlayed when the hand totals were last cleared
    int gameWinner = winnerNone;
    int matchesStored = 0;
    bool renewMatches = false;  // the match store is renewed at the next hand start
    std::array<int, maxGamesPerMatch + 1>
        gameNetHuman{};  // net winnings per stored game (0 for the loser)
    std::array<int, maxGamesPerMatch + 1> gameNetComputer{};
    int lastMatchHuman = 0;  // totals of the last closed match
    int lastMatchComputer = 0;
    GameOptions pendingOptions;  // waiting for the answer to warning 21 / 22

    // Decks to deal from instead of shuffling (scripted games), used in order.
    // ---- network game: the computer side is the remote player
    RemoteWait remoteWait = RemoteWait::none;
    bool computerLayoutReceived = false;  // computerLayout came from the peer
    int networkRole = 0;  // this side in a network game: 1 joined the peer's game, 2 hosts it
    bool localKnockPending = false;  // our knock is laid out; the peer lays off and continues
    int localKnockPoints = 0;

    std::vector<DeckCards> presetDecks;
    std::size_t presetDeckNext = 0;
    // Network game: the deck of the next hand as both sides made it together;
    // the dealer deals it, the other side takes the dealer's deck only when it
    // is this one. Gone once the hand is dealt.
    std::optional<DeckCards> sharedDeck;
    bool dealerAwaitsDeck = false;  // the dealer pressed Start before it was made
};

}  // namespace corvale::engine
