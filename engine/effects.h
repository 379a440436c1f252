#pragma once

// What the table must present after an input, in order. The engine is already
// in its next state when it hands a list of effects back; the table plays them
// one after another (slides, pauses, dialogs) and ignores clicks meanwhile.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvale::engine {

// Places a card can move between.
enum class Place {
    deck,            // the deck picture used while dealing
    stock,           // the top stock picture
    discard,         // the discard pile
    humanHolder,     // the card holder at the bottom (slot = position 1..11)
    computerHand,    // the computer's card row (slot = 1..11)
    humanMeldRow,    // the meld row above the holder (slot = position 1..11)
    computerLayout,  // the computer's face-up layout row (slot = position 1..11)
};

// Elements of the layout confirmation window that carry text.
enum class LayoutElement {
    line0,    // lbl_message(0)
    line1,    // lbl_message(1)
    label0,   // lbl_btnMessages(0), beside the confirm button
    label1,   // lbl_btnMessages(1), beside "Manual Melds" / "New Meld"
    label2,   // lbl_btnMessages(2), beside "Cancel"
    warning,  // lbl_messageWarn, the red line
    button0,  // ssc_message(0) caption
    button1,  // ssc_message(1) caption
    button2,  // ssc_message(2) caption
    button3,  // ssc_message(3) caption
};

// Layout marks of a card shown in a layout.
inline constexpr int markNone = 0;
inline constexpr int markLaidOff = 7;

// Group numbers of a layout card: 1..3 melds, 9 deadwood.
inline constexpr int groupDeadwood = 9;

// The numbers of the table's score display after a hand.
struct ScoreDisplay {
    int humanDeadwood = 0;     // H
    int computerDeadwood = 0;  // C
    int handWinner = 0;        // 2 human, 1 computer, 0 none
    int humanHandScore = 0;
    int computerHandScore = 0;
    int humanHandBonus = 0;
    int computerHandBonus = 0;
    int humanPrevTotal = 0;
    int computerPrevTotal = 0;
    int humanGameTotal = 0;
    int computerGameTotal = 0;
    int humanBoxes = 0;
    int computerBoxes = 0;
    bool hollywood = false;  // show "Hollywood" / "Scoring" instead of the previous totals
    bool operator==(const ScoreDisplay&) const = default;
};

enum class EffectKind {
    move,     // card from -> to (slot = destination slot), faceUp; the table slides it and waits
    pause,    // ticks of 100 ms (table scales them)
    caption,  // text = the main button caption ("Start", "Pass", "Knock", "New Hand")
    mainButtons,   // flag = the main buttons (0, 1, 5 and ssc_options) enabled
    tableButtons,  // flag = table buttons 0, 1 and 3..8 enabled (layout window open = false)
    warning,  // code, text, flag = decision (OK/Cancel); the answer comes back as warningAnswer().
              // The warning's sound comes before it as its own sound effect.
    hint,     // code after the wizard's own adjustments (1..4 shown, above 4 hidden)
    status,   // code, text (network games)
    statusHide,       //
    remark,           // code: the character says a line of this remark group
    sound,            // code: sound number
    stockCaption,     // code = cards in stock; the caption shows stockCaption(deckSize - code)
                      // (no text: the simulator makes twenty a hand)
    gameTypeCaption,  // text = long caption, text2 = short caption
    stockPictures,    // code = index of the top visible stock picture (5..0; 0 = the last one left)
    discardPictures,  // code = discard picture steps shown (0..5)
    discardTop,       // card = the card now on top of the pile (0 = the pile is empty)
    spadeMarks,       // flag = the spade marks shown
    shuffleDisplay,   // show the shuffle display (when the player has it on) and wait until it
                      // closes
    tableClear,       // hide the computer's cards, meld rows, piles, labels and all holder cards
    holderCards,      // cards = the human's holder, in order (cards shown face up)
    holderHide,       // the holder cards are hidden (hand scored)
    cardRaised,       // card, flag = raised (10 px, with the card-select sound) or dropped back
    computerFanCloses,  // the computer's fan closes up and is laid out again (before its discard,
                        // before its layout)
    layoutCard,  // side (1 human, 2 computer), card, group (1..3, 9), mark (0 or 7), flag = starts
                 // a new group
    layoutRowHide,        // side: hide that side's layout / meld row pictures
    layoutWindowOpen,     // flag = short form (the computer knocked: no "Exit without knocking")
    layoutText,           // code = LayoutElement, text, flag = red
    layoutButtonVisible,  // code = button index 0..3, flag = visible
    layoutWindowClose,
    score,        // score = the display after a hand
    state,        // text = the hand state's name (for tests and the simulator)
    scorePad,     // code = 1 standard pad opened (settles the game), 2 Hollywood pad loaded hidden
    saveScores,   // save the hand and game score files
    matchClosed,  // code = match number recorded
    matchesRenewed,  // the match store was emptied at this hand start
    newGame,         // hand totals, boxes and records were cleared for a new game
    closeTable,      // "End" confirmed: stop music, save settings and scores, close the table
    announce,        // network game: tell the peer (code = Announce; see there)
};

// What a network game tells the peer, in the order the effects come.
enum class Announce {
    shuffle,         // cards = the 52 cards in dealing order ("C_NewShuffle")
    pass,            // the upcard was passed ("C_PassNotice")
    pickupStock,     // "C_PickupChoice" 1 (after the card reached the holder)
    pickupDiscard,   // "C_PickupChoice" 2
    discard,         // card, flag = knock now, group = knock points ("C_DiscardChoice")
    knockNotice,     // "C_KnockNotice"
    layout,          // cards = card, group, mark for every card of our layout ("C_HandPassedCards")
    continueNotice,  // group = our points ("C_ContinueNotice")
    cancelKnock,     // "C_ContinueNotice" "CancelKnock"
    gameComplete,    // "C_GameComplete"
};

struct Effect {
    EffectKind kind{};
    int card = 0;
    Place from = Place::stock;
    Place to = Place::stock;
    int slot = 0;
    bool faceUp = false;
    int code = 0;
    int side = 0;
    int group = 0;
    int mark = 0;
    bool flag = false;
    std::string text;
    std::string text2;
    std::vector<int> cards;
    ScoreDisplay score;
};

using Effects = std::vector<Effect>;

// One bit per effect kind.
constexpr std::uint64_t effectKindBit(EffectKind kind) {
    return std::uint64_t{1} << static_cast<int>(kind);
}
inline constexpr std::uint64_t allEffectKinds = ~std::uint64_t{0};

// The kinds of effect the inputs on this thread put into their lists: all of
// them unless a reader that looks at only a few kinds (the simulator without
// its trace) asks for those with OnlyEffectKinds. The game moves on the same
// either way; the effects of the other kinds are simply not made.
extern thread_local constinit std::uint64_t madeEffectKinds;

class OnlyEffectKinds {
  public:
    explicit OnlyEffectKinds(std::uint64_t kinds) : before_(madeEffectKinds) {
        madeEffectKinds = kinds;
    }
    ~OnlyEffectKinds() { madeEffectKinds = before_; }
    OnlyEffectKinds(const OnlyEffectKinds&) = delete;
    OnlyEffectKinds& operator=(const OnlyEffectKinds&) = delete;

  private:
    std::uint64_t before_;
};

inline bool effectMade(EffectKind kind) {
    return (madeEffectKinds & effectKindBit(kind)) != 0;
}

// An empty list for an input's effects with room for `room` of them. A reader
// that is done with a list may hand it back with effectsDone(): the next list
// then reuses its storage instead of allocating (the simulator does this for
// every input; the table simply lets its lists go).
Effects effectsList(std::size_t room);
void effectsDone(Effects&& fx);

// Short name of an effect kind ("move", "warning", ...), as corvale-sim prints it.
const char* effectKindName(EffectKind kind);
const char* placeName(Place place);

}  // namespace corvale::engine
