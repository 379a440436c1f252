/*
 * Composes and parses the payloads of the game's messages, mostly fixed-width text layouts
 * addressed by 1-based positions. Composers write numbers as zero-padded digits through twoDigits
 * and threeDigits, which clamp out-of-range values. Parsers read fields through numberAt, which
 * yields 0 for a missing or non-numeric field. The shuffled deck, the shuffle hex and the passed
 * cards return std::nullopt when the payload is too short or invalid; every other parser always
 * returns a value. isGameMessageName and channelOf sort message names.
 */
#include "protocol/protocol.h"

#include <algorithm>
#include <cmath>

namespace corvale::network {

namespace {
Message message(std::string_view name, std::string payload) {
    return Message{std::string(name), std::move(payload)};
}

// The 1-based substring the fixed layouts talk about; shorter when the
// payload ends first.
std::string_view fieldAt(std::string_view payload, std::size_t position, std::size_t length) {
    // Position 0 or past the end gives an empty view; a field running past the end is cut short,
    // so position 4 with length 3 in a 5-byte payload yields 2 characters.
    if (position == 0 || position > payload.size()) return {};
    return payload.substr(position - 1, length);
}
}  // namespace

bool isGameMessageName(std::string_view name) {
    // An exact, case-sensitive match; conversation and gameDelay are not in the list.
    for (std::string_view known :
         {names::gameStart, names::gameFlags, names::gameScores, names::newShuffle,
          names::pickupChoice, names::discardChoice, names::knockNotice, names::continueNotice,
          names::passNotice, names::handPassedCards, names::gameComplete, names::newHandRequest,
          names::newHandReply, names::newMatchRequest, names::newMatchReply, names::shuffleCommit,
          names::shuffleSeed, names::shuffleReveal})
        if (name == known) return true;
    return false;
}

Channel channelOf(std::string_view name) {
    // Only conversation and gameDelay travel on the chat channel; every other name, known or not,
    // counts as game.
    return name == names::conversation || name == names::gameDelay ? Channel::chat : Channel::game;
}

// Skips leading blanks, reads an optional sign, digits and an optional fraction, and ignores
// whatever follows. For example, " -12.5x" gives -12 because halves round to even, and "abc" gives
// 0. The result is clamped to -32768..32767.
int lenientNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    double value = 0.0;
    bool any = false;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10.0 + (field[i] - '0');
        any = true;
    }
    if (i < field.size() && field[i] == '.') {
        double scale = 0.1;
        for (++i; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
            value += (field[i] - '0') * scale;
            scale /= 10.0;
            any = true;
        }
    }
    // A field without a single digit, such as "-" or ".", reads as 0.
    if (!any) return 0;
    if (negative) value = -value;
    value = std::nearbyint(value);  // the default rounding mode: halves to even
    return static_cast<int>(std::clamp(value, -32768.0, 32767.0));
}

int numberAt(std::string_view payload, std::size_t position, std::size_t length) {
    return lenientNumber(fieldAt(payload, position, length));
}

std::string twoDigits(int value) {
    // Out-of-range values are clamped, not wrapped: -3 writes "00" and 123 writes "99".
    value = std::clamp(value, 0, 99);
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string threeDigits(int value) {
    // Clamped the same way: 1234 writes "999".
    value = std::clamp(value, 0, 999);
    return {static_cast<char>('0' + value / 100), static_cast<char>('0' + value / 10 % 10),
            static_cast<char>('0' + value % 10)};
}

// ---- C_GameStart
Message composeGameStart(int proxyIndex, std::string_view playerName) {
    // Two digits of proxyIndex, a space, the name, then '^' to end the name.
    return message(names::gameStart, twoDigits(proxyIndex) + " " + std::string(playerName) + "^");
}

GameStart parseGameStart(std::string_view payload) {
    GameStart start;
    start.proxyIndex = numberAt(payload, 1, 2);
    // The name starts at offset 3, after the two digits and the space; without a '^' the rest of
    // the payload is kept.
    std::string_view name = payload.size() > 3 ? payload.substr(3) : std::string_view{};
    name = name.substr(0, name.find('^'));
    // A stranger's name: no control characters, and no longer than a name
    // typed at the sign-in window.
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // C0 controls, DEL and C1 controls are dropped rather than refused; what remains is cut at
        // maxPeerNameLength characters.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) continue;
        if (start.playerName.size() == maxPeerNameLength) break;
        start.playerName.push_back(c);
    }
    return start;
}

// ---- C_GameFlags
Message composeGameFlags(const GameFlagFields& fields) {
    std::string payload;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) payload.push_back(' ');
        // Three digits per field with single spaces between, so field k starts at position 4k-3,
        // where parseGameFlags reads it back.
        payload += threeDigits(fields[k]);
    }
    return message(names::gameFlags, std::move(payload));
}

Message composeGameFlagsAnswer(bool ok) {
    return message(names::gameFlags, std::string(ok ? flagsOk : flagsRequestChange));
}

GameFlags parseGameFlags(std::string_view payload) {
    GameFlags flags;
    // The two answer texts are matched exactly before the payload is read as fields.
    if (payload == flagsOk) {
        flags.kind = GameFlags::Kind::ok;
        return flags;
    }
    if (payload == flagsRequestChange) {
        flags.kind = GameFlags::Kind::requestChange;
        return flags;
    }
    for (std::size_t k = 1; k <= flags.fields.size(); ++k)
        flags.fields[k - 1] = numberAt(payload, 4 * k - 3, 3);
    return flags;
}

// ---- C_GameScores
Message composeGameScores(int handsPlayed, int gamesPlayed) {
    return message(names::gameScores, threeDigits(handsPlayed) + "," + threeDigits(gamesPlayed));
}

GameScores parseGameScores(std::string_view payload) {
    // Positions 1 and 5: the comma at position 4 separates the two three-digit counts.
    return GameScores{numberAt(payload, 1, 3), numberAt(payload, 5, 3)};
}

// ---- C_NewShuffle
Message composeNewShuffle(const ShuffledDeck& deck) {
    std::string payload;
    payload.reserve(156);
    // Three characters per card, two digits and a space, so card k starts at position 3k-2, where
    // parseNewShuffle reads it.
    for (int card : deck) payload += twoDigits(card) + " ";
    return message(names::newShuffle, std::move(payload));
}

std::optional<ShuffledDeck> parseNewShuffle(std::string_view payload) {
    // Refuses a short payload and any card outside 1..52 or seen twice, so an accepted deck holds
    // each of the 52 cards exactly once.
    if (payload.size() < 156) return std::nullopt;
    ShuffledDeck deck{};
    std::array<bool, 53> seen{};
    for (std::size_t k = 1; k <= 52; ++k) {
        const int card = numberAt(payload, 3 * k - 2, 2);
        if (card < 1 || card > 52 || seen[card]) return std::nullopt;
        seen[card] = true;
        deck[k - 1] = card;
    }
    return deck;
}

// ---- the shared shuffle
Message composeShuffleCommit(std::string_view hashHex) {
    return message(names::shuffleCommit, std::string(hashHex));
}

Message composeShuffleSeed(std::string_view seedHex) {
    return message(names::shuffleSeed, std::string(seedHex));
}

Message composeShuffleReveal(std::string_view seedHex) {
    return message(names::shuffleReveal, std::string(seedHex));
}

std::optional<std::string> parseShuffleHex(std::string_view payload) {
    // Only lowercase hex of exactly shuffleHexLength characters is accepted; uppercase digits are
    // refused.
    if (payload.size() != shuffleHexLength) return std::nullopt;
    const bool hex = std::all_of(payload.begin(), payload.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
    if (!hex) return std::nullopt;
    return std::string(payload);
}

// ---- C_PickupChoice
Message composePickupChoice(bool fromDiscard) {
    // " 1" for the stock and " 2" for the discard; parsePickupChoice reads them back leniently as
    // 1 or 2.
    return message(names::pickupChoice, fromDiscard ? " 2" : " 1");
}

int parsePickupChoice(std::string_view payload) {
    return lenientNumber(payload);
}

// ---- C_DiscardChoice
Message composeDiscardChoice(int card, bool knock, int points) {
    std::string payload = twoDigits(card);
    // The card takes positions 1-2, followed by "Knock Now " and three digits of points, or by "No
    // Knock".
    payload += knock ? "Knock Now " + threeDigits(points) : std::string("No Knock");
    return message(names::discardChoice, std::move(payload));
}

DiscardChoice parseDiscardChoice(std::string_view payload) {
    DiscardChoice choice;
    choice.card = numberAt(payload, 1, 2);
    // The knock part is 13 characters from position 3, recognised by its
    // first nine; the points are the last three of them.
    const std::string_view knockPart = fieldAt(payload, 3, 13);
    choice.knock = knockPart.substr(0, 9) == "Knock Now";
    // The points sit at positions 13-15, after the ten characters of "Knock Now "; without a knock
    // they keep the default of DiscardChoice.
    if (choice.knock) choice.points = numberAt(payload, 13, 3);
    return choice;
}

// ---- fixed notices
Message composeKnockNotice() {
    return message(names::knockNotice, "KnockNotice");
}
Message composePassNotice() {
    return message(names::passNotice, "PassNotice");
}
Message composeGameComplete() {
    return message(names::gameComplete, std::string(gameCompleteText));
}

// ---- C_ContinueNotice
Message composeContinueNotice(int points) {
    return message(names::continueNotice, threeDigits(points));
}
Message composeCancelKnock() {
    return message(names::continueNotice, "CancelKnock");
}

ContinueNotice parseContinueNotice(std::string_view payload) {
    // Any text other than exactly CancelKnock is read as the points, and an unreadable one gives
    // 0.
    if (payload == "CancelKnock") return ContinueNotice{true, 0};
    return ContinueNotice{false, lenientNumber(payload)};
}

// ---- C_HandPassedCards
Message composeHandPassedCards(const PassedCards& layout) {
    std::string payload;
    payload.reserve(passedCardsLength);
    for (const PassedCard& c : layout.cards) {
        // Five characters per card: a group digit, two card digits, a mark digit and a space.
        // Group and mark are clamped to a single digit.
        payload.push_back(static_cast<char>('0' + std::clamp(c.group, 0, 9)));
        payload += twoDigits(c.card);
        payload.push_back(static_cast<char>('0' + std::clamp(c.mark, 0, 9)));
        payload.push_back(' ');
    }
    for (int v : layout.meldSetRank) payload += twoDigits(v) + " ";
    for (int v : layout.meldLast) payload += twoDigits(v) + " ";
    for (int v : layout.laidOffMarks) payload += twoDigits(v) + " ";
    return message(names::handPassedCards, std::move(payload));
}

std::optional<PassedCards> parseHandPassedCards(std::string_view payload) {
    // The positions read mirror the composer: five characters per card from position 1, then
    // meldSetRank from 51, meldLast from 60 and laidOffMarks from 69, three characters per value.
    if (payload.size() < passedCardsLength) return std::nullopt;
    PassedCards layout;
    for (std::size_t k = 0; k < layout.cards.size(); ++k) {
        const std::size_t at = 5 * k + 1;
        layout.cards[k].group = numberAt(payload, at, 1);
        layout.cards[k].card = numberAt(payload, at + 1, 2);
        layout.cards[k].mark = numberAt(payload, at + 3, 1);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        layout.meldSetRank[k] = numberAt(payload, 51 + 3 * k, 2);
        layout.meldLast[k] = numberAt(payload, 60 + 3 * k, 2);
    }
    for (std::size_t k = 0; k < layout.laidOffMarks.size(); ++k)
        layout.laidOffMarks[k] = numberAt(payload, 69 + 3 * k, 2);
    return layout;
}

// ---- new hands and new match
Message composeNewHandRequest() {
    return message(names::newHandRequest, "Request New Hand");
}
Message composeNewMatchRequest() {
    return message(names::newMatchRequest, "Request New Match");
}
Message composeNewHandReply(bool affirmative) {
    return message(names::newHandReply, affirmative ? "Affirmative" : "Negative");
}
Message composeNewMatchReply(bool affirmative) {
    return message(names::newMatchReply, affirmative ? "Affirmative" : "Negative");
}

int parseReply(std::string_view payload) {
    // 1 for Negative, 2 for Affirmative, and 0 for any other text, including differences of case
    // or spacing.
    if (payload == "Negative") return 1;
    if (payload == "Affirmative") return 2;
    return 0;
}

// ---- chat channel
Message composeConversation(std::string_view utf8Text) {
    return message(names::conversation, std::string(utf8Text));
}
Message composeGameDelay() {
    return message(names::gameDelay, "90");
}

}  // namespace corvale::network
