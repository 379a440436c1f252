#pragma once

// The numbers of the table's warnings, status messages, wizard hints, sounds
// and character remarks. Effects carry these numbers (the texts, files and
// voices are looked up by number), so the values are fixed: never renumber.

namespace corvale::engine {

namespace warning {
inline constexpr int selectDiscard = 1;        // "Select a discard. " (the knock question)
inline constexpr int passOrTake = 3;           // the upcard must be passed or taken
inline constexpr int handComplete = 4;         // "The hand is compete, ..."
inline constexpr int selectMeldCards = 6;      // the layout window is open
inline constexpr int noGamesInMatch = 7;       // a pad's "New" match with no game played
inline constexpr int optionsBetweenHands = 8;  // options refused while a hand runs
inline constexpr int takeStockAfterPass = 9;   // passed: only the stock card may be taken
inline constexpr int drawFirst = 10;           // "Select a card from the discard or stock. "
inline constexpr int discardNeeded = 11;       // eleven cards held: discard first
inline constexpr int handDrawn = 12;           // two cards left on the stock
inline constexpr int gameWon = 15;             // the game is over (status 15 in network games)
inline constexpr int deleteMatches = 16;       // the pads' questions
inline constexpr int deleteHands = 17;
inline constexpr int deleteGames = 18;
inline constexpr int requestNewHands = 19;  // network game: ask the peer
inline constexpr int requestNewMatch = 20;
inline constexpr int switchToHollywood = 21;  // scoring change with hands played
inline constexpr int switchToStandard = 22;
inline constexpr int maxGamesPerMatch = 23;  // a match was recorded
inline constexpr int maxMatchesStored = 24;  // the match store is renewed
inline constexpr int noMoreRooms = 25;
inline constexpr int noMatchesCompleted = 26;
inline constexpr int noHandsCompleted = 27;
inline constexpr int connectionLost = 30;
}  // namespace warning

namespace status {
inline constexpr int waitingDiscard = 2;  // the peer throws a card
inline constexpr int waitingPickup = 4;   // the peer takes a card
inline constexpr int waitingDealLong = 5;
inline constexpr int waitingScoreCards = 6;
inline constexpr int waitingDeal = 14;  // the peer deals this hand
inline constexpr int gameWon = 15;
inline constexpr int changesRequested = 20;
inline constexpr int settingsAccepted = 21;
inline constexpr int waitingOptionsAccepted = 23;
inline constexpr int peerReady = 25;  // the peer's deck is here: deal
inline constexpr int yourTurn = 26;
inline constexpr int waitingLayoff = 27;      // our knock: the peer lays off
inline constexpr int waitingConfirm = 28;     // our gin: the peer confirms
inline constexpr int waitingSharedDeck = 29;  // we deal, the peer's part of the shuffle is missing
}  // namespace status

namespace hint {
inline constexpr int discardOrPass = 1;
inline constexpr int drawCard = 2;
inline constexpr int discardOrKnock = 3;
inline constexpr int takeStock = 4;
inline constexpr int hidden = 9;  // any code above 4 hides the wizard
}  // namespace hint

namespace sound {
inline constexpr int buttonClick = 1;
inline constexpr int error = 2;
inline constexpr int connect = 3;
inline constexpr int chatMessage = 4;
inline constexpr int discardOrStock = 5;  // with warning 10
inline constexpr int discardNeeded = 6;   // with warning 11
inline constexpr int layoutOpens = 7;
inline constexpr int handComplete = 8;   // with warning 4
inline constexpr int selectDiscard = 9;  // with warning 1
inline constexpr int passOrTake = 10;    // with warning 3
inline constexpr int takeStock = 11;     // with warning 9
inline constexpr int noNo = 12;
inline constexpr int cardMove = 16;
inline constexpr int yourTurn = 17;
inline constexpr int closing = 18;
inline constexpr int nameGet = 19;
inline constexpr int startUp = 20;
inline constexpr int end = 21;
}  // namespace sound

namespace remark {
inline constexpr int gin = 6;  // the computer side goes gin
inline constexpr int knock = 7;
inline constexpr int pass = 8;  // it passes the first upcard
inline constexpr int take = 9;  // it takes the discard
inline constexpr int noNo = 11;
inline constexpr int computerWins = 60;
inline constexpr int humanWins = 70;
inline constexpr int humanUndercuts = 80;  // the player wins by an undercut
inline constexpr int idle = 90;
inline constexpr int computerUndercuts = 100;
inline constexpr int greeting = 120;
}  // namespace remark

}  // namespace corvale::engine
