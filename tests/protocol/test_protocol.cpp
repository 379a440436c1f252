// Every message composed and read back, with the layouts the peer relies on.

#include <gtest/gtest.h>

#include "protocol/protocol.h"

namespace corvale::network {
namespace {

TEST(Protocol, LenientNumberReadsLikeTheOldConversion) {
    struct Case {
        const char* field;
        int value;
    };
    // Leading blanks and tabs are skipped, then an optional sign is read. Digits are read until
    // the first other character. A fraction rounds to the nearest whole number, with halves going
    // to the even one: 2.5 gives 2 and 3.5 gives 4. The result is clamped to the 16-bit signed
    // range, so 99999 gives 32767. Input with no digits reads 0.
    const Case cases[] = {
        {"12", 12}, {"  12", 12}, {"007", 7},       {"12abc", 12},      {"abc", 0},
        {"", 0},    {" ", 0},     {"-5", -5},       {" +7", 7},         {"2.5", 2},
        {"3.5", 4}, {"2.6", 3},   {"99999", 32767}, {"-99999", -32768}, {"1 2", 1},
        {"-", 0},   {".", 0},     {"0.4", 0},       {"\t9", 9},         {"9x9", 9},
    };
    for (const Case& c : cases) EXPECT_EQ(lenientNumber(c.field), c.value) << '"' << c.field << '"';
}

TEST(Protocol, FixedWidthsClampToWhatTheyHold) {
    EXPECT_EQ(twoDigits(3), "03");
    EXPECT_EQ(twoDigits(52), "52");
    // twoDigits clamps into 0 to 99 and pads with zeros. threeDigits clamps at 999 in the same
    // way.
    EXPECT_EQ(twoDigits(-1), "00");
    EXPECT_EQ(twoDigits(100), "99");
    EXPECT_EQ(threeDigits(25), "025");
    EXPECT_EQ(threeDigits(1000), "999");
    // Positions count from 1, so position 4 of "12345" starts at '4'. A field running past the end
    // reads only what is there. A start beyond the end reads 0.
    EXPECT_EQ(numberAt("12345", 4, 3), 45);  // the field runs past the end
    EXPECT_EQ(numberAt("12", 5, 3), 0);
}

// Compose: name and exact payload of every message.
TEST(Protocol, EveryMessageComposes) {
    struct Case {
        Message message;
        std::string_view name;
        std::string payload;
    };
    // There are twelve three-digit fields with single spaces between them: 12 * 3 + 11 = 47
    // characters, as checked below.
    GameFlagFields example{1, 0, 0, 150, 150, 150, 25, 25, 25, 0, 0, 3};
    ShuffledDeck deck{};
    // A descending deck, 52 down to 1. Each card is written as two digits and a space, so 52 * 3 =
    // 156 characters.
    for (int k = 0; k < 52; ++k) deck[k] = 52 - k;
    std::string deckText;
    for (int k = 0; k < 52; ++k) deckText += twoDigits(52 - k) + " ";
    // Several kinds share one name and differ only by payload. The flag fields and their OK or
    // Request Change answers share one name, and so do the continue points and CancelKnock. A
    // discard is a two-digit card followed by "No Knock", or by "Knock Now " and three-digit
    // points.
    const Case cases[] = {
        {composeGameStart(0, "Al"), names::gameStart, "00 Al^"},
        {composeGameStart(7, "Maggie May"), names::gameStart, "07 Maggie May^"},
        {composeGameFlags(example), names::gameFlags,
         "001 000 000 150 150 150 025 025 025 000 000 003"},
        {composeGameFlagsAnswer(true), names::gameFlags, "OK"},
        {composeGameFlagsAnswer(false), names::gameFlags, "Request Change"},
        {composeGameScores(4, 1), names::gameScores, "004,001"},
        {composeNewShuffle(deck), names::newShuffle, deckText},
        {composePickupChoice(false), names::pickupChoice, " 1"},
        {composePickupChoice(true), names::pickupChoice, " 2"},
        {composeDiscardChoice(17, false, 0), names::discardChoice, "17No Knock"},
        {composeDiscardChoice(9, true, 7), names::discardChoice, "09Knock Now 007"},
        {composeDiscardChoice(9, true, 0), names::discardChoice, "09Knock Now 000"},
        {composeKnockNotice(), names::knockNotice, "KnockNotice"},
        {composeContinueNotice(12), names::continueNotice, "012"},
        {composeCancelKnock(), names::continueNotice, "CancelKnock"},
        {composePassNotice(), names::passNotice, "PassNotice"},
        {composeGameComplete(), names::gameComplete, "Game Complete"},
        {composeNewHandRequest(), names::newHandRequest, "Request New Hand"},
        {composeNewHandReply(true), names::newHandReply, "Affirmative"},
        {composeNewHandReply(false), names::newHandReply, "Negative"},
        {composeNewMatchRequest(), names::newMatchRequest, "Request New Match"},
        {composeNewMatchReply(true), names::newMatchReply, "Affirmative"},
        {composeNewMatchReply(false), names::newMatchReply, "Negative"},
        {composeConversation("Hi there\r\n"), names::conversation, "Hi there\r\n"},
        {composeGameDelay(), names::gameDelay, "90"},
        {composeShuffleCommit(std::string(64, 'a')), names::shuffleCommit, std::string(64, 'a')},
        {composeShuffleSeed(std::string(64, '0')), names::shuffleSeed, std::string(64, '0')},
        {composeShuffleReveal(std::string(64, 'f')), names::shuffleReveal, std::string(64, 'f')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.message.name, c.name);
        EXPECT_EQ(c.message.payload, c.payload) << c.name;
        // Every name must fit the 20-character name field of the frame.
        EXPECT_LE(c.message.name.size(), nameWidth);
    }
    EXPECT_EQ(composeGameFlags(example).payload.size(), 47u);
    EXPECT_EQ(composeNewShuffle(deck).payload.size(), 156u);
    EXPECT_EQ(composeGameScores(4, 1).payload.size(), 7u);
}

// The match is exact and case sensitive, so "c_gamestart" fails. Conversation and the delay are
// not game messages; channelOf routes them to chat.
TEST(Protocol, GameNamesTheDispatcherKnows) {
    for (std::string_view n : {names::gameStart, names::gameFlags, names::newShuffle,
                               names::handPassedCards, names::newMatchReply, names::shuffleReveal})
        EXPECT_TRUE(isGameMessageName(n)) << n;
    for (std::string_view n : {names::conversation, names::gameDelay, std::string_view("C_Other"),
                               std::string_view(""), std::string_view("c_gamestart")})
        EXPECT_FALSE(isGameMessageName(n)) << n;
}

TEST(Protocol, ChannelsOfTheNames) {
    EXPECT_EQ(channelOf(names::conversation), Channel::chat);
    EXPECT_EQ(channelOf(names::gameDelay), Channel::chat);
    for (std::string_view n : {names::gameStart, names::gameFlags, names::newShuffle,
                               names::handPassedCards, names::newMatchReply})
        EXPECT_EQ(channelOf(n), Channel::game) << n;
}

TEST(Protocol, GameStartNames) {
    struct Case {
        std::string payload;
        int proxy;
        std::string name;
    };
    // The payload holds two proxy digits, and anything non-numeric there reads 0. The name starts
    // at the fourth character and runs to the first '^', or to the end if there is none. At most
    // 20 characters are kept. Control characters, including 0x7f, are removed, while other bytes
    // stay as they are.
    const Case cases[] = {
        {"00 Al^", 0, "Al"},
        {"12 Ann^garbage", 12, "Ann"},
        {"03 Jo^hn^", 3, "Jo"},                                         // cut at the first "^"
        {"03 NoCaret", 3, "NoCaret"},                                   // no "^": the rest
        {"04 ABCDEFGHIJKLMNOPQRSTUVWXYZ^", 4, "ABCDEFGHIJKLMNOPQRST"},  // 20 kept
        {"05 Bad\r\nName\x7f\x01^", 5, "BadName"},  // control characters dropped
        {"06 <img src=x>^", 6, "<img src=x>"},      // kept as text, shown plain
        {"xx Zed^", 0, "Zed"},
        {"", 0, ""},
        {"07", 7, ""},
        {"07 \xe9lodie^", 7, "\xe9lodie"},  // Latin-1 letters stay
    };
    for (const Case& c : cases) {
        const GameStart s = parseGameStart(c.payload);
        EXPECT_EQ(s.proxyIndex, c.proxy) << c.payload;
        EXPECT_EQ(s.playerName, c.name) << c.payload;
    }
}

TEST(Protocol, GameFlagsFieldsAndAnswers) {
    const GameFlagFields example{1, 0, 0, 150, 150, 150, 25, 25, 25, 0, 0, 3};
    // A composed payload reads back to the same twelve fields.
    GameFlags f = parseGameFlags(composeGameFlags(example).payload);
    EXPECT_EQ(f.kind, GameFlags::Kind::fields);
    EXPECT_EQ(f.fields, example);
    EXPECT_EQ(parseGameFlags("OK").kind, GameFlags::Kind::ok);
    EXPECT_EQ(parseGameFlags("Request Change").kind, GameFlags::Kind::requestChange);
    // Fields that are not numbers read as 0; a short payload leaves the rest 0.
    f = parseGameFlags("002 abc 001 2x0");
    EXPECT_EQ(f.kind, GameFlags::Kind::fields);
    EXPECT_EQ(f.fields, (GameFlagFields{2, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Field k starts at 4k - 3 whatever stands between.
    f = parseGameFlags("003-001+002X999");
    EXPECT_EQ(f.fields[0], 3);
    EXPECT_EQ(f.fields[1], 1);
    EXPECT_EQ(f.fields[2], 2);
    EXPECT_EQ(f.fields[3], 999);
}

TEST(Protocol, GameScoresCounts) {
    const GameScores s = parseGameScores("004,001");
    EXPECT_EQ(s.handsPlayed, 4);
    EXPECT_EQ(s.gamesPlayed, 1);
    const GameScores bad = parseGameScores("x");
    EXPECT_EQ(bad.handsPlayed, 0);
    EXPECT_EQ(bad.gamesPlayed, 0);
}

TEST(Protocol, ShuffleMustBeAWholeDeck) {
    ShuffledDeck deck{};
    // Since 7 and 52 share no factor, k * 7 % 52 + 1 gives each card from 1 to 52 exactly once.
    for (int k = 0; k < 52; ++k) deck[k] = (k * 7) % 52 + 1;
    const std::string good = composeNewShuffle(deck).payload;
    ASSERT_TRUE(parseNewShuffle(good).has_value());
    EXPECT_EQ(*parseNewShuffle(good), deck);

    std::string twice = good;
    // Characters 3 and 4 hold the second card, and overwriting them with the first card's two
    // digits leaves a duplicate.
    twice.replace(3, 2, good.substr(0, 2));  // card of position 1 again at position 2
    std::string zero = good;
    zero.replace(0, 2, "00");
    std::string high = good;
    high.replace(0, 2, "53");
    std::string letters = good;
    letters.replace(6, 2, "ab");
    // The refused inputs are: one character short, a repeated card, the out-of-range values 0 and
    // 53, non-digits, and an all-blank deck.
    const std::string bad[] = {good.substr(0, 155),  twice, zero, high, letters,
                               std::string(156, ' ')};
    for (const std::string& p : bad) EXPECT_FALSE(parseNewShuffle(p).has_value()) << p;
}

TEST(Protocol, ShuffleHashesAndSeedsAreSixtyFourHexDigits) {
    // Exactly 64 lowercase hex digits are required. An uppercase letter, a space, a NUL, a non-hex
    // letter or a wrong length is each refused.
    const std::string good = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    ASSERT_TRUE(parseShuffleHex(good).has_value());
    EXPECT_EQ(*parseShuffleHex(good), good);
    std::string upper = good;
    upper[10] = 'A';
    std::string space = good;
    space[63] = ' ';
    std::string nul = good;
    nul[0] = '\0';
    const std::string bad[] = {"",  good.substr(0, 63),  good + "0", upper, space,
                               nul, std::string(64, 'g')};
    for (const std::string& p : bad) EXPECT_FALSE(parseShuffleHex(p).has_value()) << p;
    for (std::string_view n : {names::shuffleCommit, names::shuffleSeed, names::shuffleReveal})
        EXPECT_EQ(channelOf(n), Channel::game) << n;
}

TEST(Protocol, PickupDiscardContinueReplies) {
    // " 2" and " 1" read as their numbers, and unreadable text reads 0.
    EXPECT_EQ(parsePickupChoice(" 2"), 2);
    EXPECT_EQ(parsePickupChoice(" 1"), 1);
    EXPECT_EQ(parsePickupChoice("x"), 0);

    struct Discard {
        std::string payload;
        int card;
        bool knock;
        int points;
    };
    // Knock is set only when "Knock Now" matches exactly. "Knock Nox" gives no knock and 0 points
    // even though digits follow it. A missing points field reads 0, and an empty payload reads all
    // zeros.
    const Discard discards[] = {
        {"17No Knock", 17, false, 0},
        {"09Knock Now 007", 9, true, 7},
        {"09Knock Now 000", 9, true, 0},
        {"52Knock Now 010", 52, true, 10},
        {"09Knock Nox 007", 9, false, 0},
        {"09Knock Now", 9, true, 0},
        {"", 0, false, 0},
    };
    for (const Discard& d : discards) {
        const DiscardChoice c = parseDiscardChoice(d.payload);
        EXPECT_EQ(c.card, d.card) << d.payload;
        EXPECT_EQ(c.knock, d.knock) << d.payload;
        EXPECT_EQ(c.points, d.points) << d.payload;
    }

    EXPECT_TRUE(parseContinueNotice("CancelKnock").cancelKnock);
    const ContinueNotice points = parseContinueNotice("012");
    EXPECT_FALSE(points.cancelKnock);
    EXPECT_EQ(points.points, 12);

    // Only exact matches count, so case and a trailing space matter: Affirmative gives 2, Negative
    // gives 1, anything else gives 0.
    EXPECT_EQ(parseReply("Affirmative"), 2);
    EXPECT_EQ(parseReply("Negative"), 1);
    EXPECT_EQ(parseReply("affirmative"), 0);
    EXPECT_EQ(parseReply("Affirmative "), 0);
    EXPECT_EQ(parseReply(""), 0);
}

TEST(Protocol, HandPassedCardsLayout) {
    PassedCards layout;
    // Each entry is written as the group digit, the two-digit card and a one-digit mark, so card
    // 44 in group 9 with mark 7 becomes "9447". Ten such entries plus spaces take 50 characters.
    // They are followed by fourteen two-digit fields: three for meldSetRank, three for meldLast
    // and eight for laidOffMarks. That is 42 more, for 92 in all.
    const int cards[10] = {1, 2, 3, 14, 27, 40, 5, 18, 31, 44};
    const int groups[10] = {1, 1, 1, 2, 2, 2, 9, 9, 9, 9};
    for (int k = 0; k < 10; ++k) layout.cards[k] = PassedCard{groups[k], cards[k], k == 9 ? 7 : 0};
    layout.meldSetRank = {0, 1, 0};
    layout.meldLast = {3, 40, 0};
    layout.laidOffMarks = {44, 0, 0, 0, 0, 0, 0, 0};
    const Message m = composeHandPassedCards(layout);
    EXPECT_EQ(m.name, names::handPassedCards);
    EXPECT_EQ(m.payload,
              "1010 1020 1030 2140 2270 2400 9050 9180 9310 9447 "
              "00 01 00 03 40 00 44 00 00 00 00 00 00 00 ");
    ASSERT_EQ(m.payload.size(), passedCardsLength);
    const auto back = parseHandPassedCards(m.payload);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, layout);
    // Shorter than 92: not a layout yet.
    EXPECT_FALSE(parseHandPassedCards(m.payload.substr(0, 91)).has_value());
    // The trailing space of the last entry is not needed.
    const auto noTrailer = parseHandPassedCards(m.payload.substr(0, 91) + "x");
    // The parse needs 92 bytes but reads only digits from the last field, so any 92nd character is
    // accepted.
    ASSERT_TRUE(noTrailer.has_value());
    EXPECT_EQ(noTrailer->laidOffMarks, layout.laidOffMarks);
}

}  // namespace
}  // namespace corvale::network
