#pragma once
// Every message two copies of the game exchange: names, channels, and the
// exact layout of each payload, composed and read here and nowhere else.
// Plain C++; game text is Latin-1 bytes, chat text UTF-8 bytes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/frame.h"

namespace corvale::network {

namespace names {
inline constexpr std::string_view gameStart = "C_GameStart";
inline constexpr std::string_view gameFlags = "C_GameFlags";
inline constexpr std::string_view gameScores = "C_GameScores";
inline constexpr std::string_view newShuffle = "C_NewShuffle";
inline constexpr std::string_view pickupChoice = "C_PickupChoice";
inline constexpr std::string_view discardChoice = "C_DiscardChoice";
inline constexpr std::string_view knockNotice = "C_KnockNotice";
inline constexpr std::string_view continueNotice = "C_ContinueNotice";
inline constexpr std::string_view passNotice = "C_PassNotice";
inline constexpr std::string_view handPassedCards = "C_HandPassedCards";
inline constexpr std::string_view gameComplete = "C_GameComplete";
inline constexpr std::string_view newHandRequest = "C_NewHandRequest";
inline constexpr std::string_view newHandReply = "C_NewHandReply";
inline constexpr std::string_view newMatchRequest = "C_NewMatchRequest";
inline constexpr std::string_view newMatchReply = "C_NewMatchReply";
inline constexpr std::string_view conversation = "C_Conversation";
inline constexpr std::string_view gameDelay = "C_GameDelay";
inline constexpr std::string_view shuffleCommit = "C_ShuffleCommit";
inline constexpr std::string_view shuffleSeed = "C_ShuffleSeed";
inline constexpr std::string_view shuffleReveal = "C_ShuffleReveal";
}  // namespace names

// Whether a game-channel dispatcher knows the name; others are ignored.
bool isGameMessageName(std::string_view name);

enum class Channel { game, chat };
// The channel a message travels on: chat for "C_Conversation" and
// "C_GameDelay", the game channel for everything else.
Channel channelOf(std::string_view name);

// The lenient decimal reading of every numeric field: leading blanks skipped,
// an optional sign, digits and a fraction, stopping at the first other
// character; nothing readable gives 0; the value is rounded to the nearest
// integer (halves to even) and kept within 16 bits.
int lenientNumber(std::string_view field);
// The field at 1-based `position` of `length` characters (shorter when the
// payload ends first), read leniently.
int numberAt(std::string_view payload, std::size_t position, std::size_t length);

// "NN" / "NNN": fixed widths with leading zeros; values outside what the width
// holds are brought to its nearest end.
std::string twoDigits(int value);
std::string threeDigits(int value);

// ---- C_GameStart: proxyIndex "NN", a space, the player's name, "^"
inline constexpr std::size_t maxPeerNameLength = 20;
Message composeGameStart(int proxyIndex, std::string_view playerName);
struct GameStart {
    int proxyIndex = 0;
    std::string playerName;  // at most 20 characters, no control characters
};
GameStart parseGameStart(std::string_view payload);

// ---- C_GameFlags: the host's twelve fields, or the client's answer
using GameFlagFields = std::array<int, 12>;  // field k is entry k - 1
Message composeGameFlags(const GameFlagFields& fields);
inline constexpr std::string_view flagsOk = "OK";
inline constexpr std::string_view flagsRequestChange = "Request Change";
Message composeGameFlagsAnswer(bool ok);
struct GameFlags {
    enum class Kind { fields, ok, requestChange } kind = Kind::fields;
    GameFlagFields fields{};
};
GameFlags parseGameFlags(std::string_view payload);

// ---- C_GameScores: hands played "NNN", ",", games played "NNN"
Message composeGameScores(int handsPlayed, int gamesPlayed);
struct GameScores {
    int handsPlayed = 0;
    int gamesPlayed = 0;
};
GameScores parseGameScores(std::string_view payload);

// ---- C_NewShuffle: 52 entries "NN " in deck order
using ShuffledDeck = std::array<int, 52>;  // deck position k is entry k - 1
Message composeNewShuffle(const ShuffledDeck& deck);
// The deck, or nothing when the payload is not 52 distinct cards 1..52.
std::optional<ShuffledDeck> parseNewShuffle(std::string_view payload);

// ---- the shuffle both sides make: before every hand the host sends
// "C_ShuffleCommit" with the SHA-256 of a random seed of its own, the client
// answers "C_ShuffleSeed" with its seed, the host reveals its seed in
// "C_ShuffleReveal". The deck comes from both seeds, so neither side chooses
// it; "C_NewShuffle" must then carry exactly that deck. Each payload is 64
// lowercase hexadecimal digits (32 bytes).
inline constexpr std::size_t shuffleHexLength = 64;
Message composeShuffleCommit(std::string_view hashHex);
Message composeShuffleSeed(std::string_view seedHex);
Message composeShuffleReveal(std::string_view seedHex);
// The 64 hexadecimal digits, or nothing when the payload is anything else.
std::optional<std::string> parseShuffleHex(std::string_view payload);

// ---- C_PickupChoice: " 1" stock, " 2" discard
Message composePickupChoice(bool fromDiscard);
int parsePickupChoice(std::string_view payload);  // 1, 2, or whatever else was sent

// ---- C_DiscardChoice: card "NN", then "No Knock" or "Knock Now" + " " + points "NNN"
Message composeDiscardChoice(int card, bool knock, int points);
struct DiscardChoice {
    int card = 0;
    bool knock = false;
    int points = 0;
};
DiscardChoice parseDiscardChoice(std::string_view payload);

// ---- notices with fixed texts
Message composeKnockNotice();   // "KnockNotice"
Message composePassNotice();    // "PassNotice"
Message composeGameComplete();  // "Game Complete"
inline constexpr std::string_view gameCompleteText = "Game Complete";

// ---- C_ContinueNotice: points "NNN" or "CancelKnock"
Message composeContinueNotice(int points);
Message composeCancelKnock();
struct ContinueNotice {
    bool cancelKnock = false;
    int points = 0;
};
ContinueNotice parseContinueNotice(std::string_view payload);

// ---- C_HandPassedCards: the sender's laid-out hand, 92 characters
inline constexpr std::size_t passedCardsLength = 92;
struct PassedCard {
    int group = 0;  // 1..3 melds, 9 deadwood
    int card = 0;
    int mark = 0;  // 0, or 7 laid off
    bool operator==(const PassedCard&) const = default;
};
struct PassedCards {
    std::array<PassedCard, 10> cards{};  // in the order they were placed
    std::array<int, 3> meldSetRank{};
    std::array<int, 3> meldLast{};
    std::array<int, 8> laidOffMarks{};
    bool operator==(const PassedCards&) const = default;
};
Message composeHandPassedCards(const PassedCards& layout);
// Nothing when the payload is shorter than 92 characters.
std::optional<PassedCards> parseHandPassedCards(std::string_view payload);

// ---- new hands and new match
Message composeNewHandRequest();   // "Request New Hand"
Message composeNewMatchRequest();  // "Request New Match"
Message composeNewHandReply(bool affirmative);
Message composeNewMatchReply(bool affirmative);
// 0 unset (anything else), 1 "Negative", 2 "Affirmative".
int parseReply(std::string_view payload);

// ---- chat channel
inline constexpr std::string_view clientGreeting = "Ready";
inline constexpr std::string_view hostGreeting = "RAZadeva2 is in use";
Message composeConversation(std::string_view utf8Text);
Message composeGameDelay();  // "90"

}  // namespace corvale::network
