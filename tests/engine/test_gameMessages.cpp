/*
 * Checks the message tables as plain lookups by numeric code: warning texts with their kind and
 * sound, which codes are decisions, status texts and their alignment, hints, and the end
 * confirmation. Every text is built from the same MessageNames set. Because opponentName and
 * winnerName are both "Rex", an expected "Rex" does not show which field a text reads. Expected
 * strings keep their exact trailing spaces and CR-LF pairs.
 */
#include <gtest/gtest.h>

#include "engine/messages.h"

using namespace corvale::engine;

namespace {

MessageNames names() {
    MessageNames n;
    n.playerName = "Pat";
    n.opponentName = "Rex";
    n.actionCaption = "Start";
    n.winnerName = "Rex";
    return n;
}

TEST(Messages, WarningTextsKindsAndSounds) {
    struct Case {
        int code;
        const char* text;
        WarningKind kind;
        int sound;
    };
    // Several codes carry sound 0. Decision kinds appear only on codes 1, 17 and 19 here, which
    // matches the sweep in the next test.
    const Case cases[] = {
        {1, "Select a discard. ", WarningKind::decision, 9},
        {3, "You must Pass or take the card showing on the discard stack. ", WarningKind::notice,
         10},
        {4, "The hand is compete, click the New Hand button to start a new hand. ",
         WarningKind::notice, 8},
        {6, "Select meld cards from the cards in the hand holder. ", WarningKind::notice, 0},
        {9, "You must take the stock card, since you already passed. ", WarningKind::notice, 11},
        {10, "Select a card from the discard or stock. ", WarningKind::notice, 5},
        {11, "You need to discard a card. ", WarningKind::notice, 6},
        {12,
         "1. Two cards remain on the stock.\r\n2. This hand is a draw.\r\n3. The game must be "
         "replayed. ",
         WarningKind::notice, 0},
        {15, "The game score has been reached, Rex won this game.  ", WarningKind::notice, 0},
        {17,
         "1. Delete the hands played so far in this game. \r\n2. Start this game over with new "
         "hands.\r\n",
         WarningKind::decision, 0},
        {19,
         "1. New Hands: Send a request to Rex asking to delete the hands played so far in this "
         "game. \r\n\r\n"
         "2. Rex must agree before the game will be started over with new hands.",
         WarningKind::decision, 0},
        {27, "No Hands have been completed.", WarningKind::notice, 0},
        {30, "The connection to your opponent has been lost. ", WarningKind::notice, 2},
    };
    for (const Case& c : cases) {
        // Streaming the code into each expectation labels a failure with the case it came from.
        EXPECT_EQ(warningText(c.code, names()), c.text) << c.code;
        const WarningInfo info = warningInfo(c.code);
        EXPECT_TRUE(info.defined) << c.code;
        EXPECT_EQ(info.kind, c.kind) << c.code;
        EXPECT_EQ(info.sound, c.sound) << c.code;
    }
    // An undefined code gives an empty notice.
    EXPECT_EQ(warningText(2, names()), "");
    // An undefined code still reports kind notice, so callers must check defined rather than rely
    // on the kind.
    EXPECT_FALSE(warningInfo(2).defined);
    EXPECT_EQ(warningInfo(2).kind, WarningKind::notice);
}

TEST(Messages, DecisionCodesAreOneAndSixteenToTwentyTwo) {
    for (int code = 0; code <= 31; ++code) {
        // Sweeps codes 0 to 31. Decisions are exactly 1 and 16 to 22; for example, 15 is a notice
        // and 23 is not a decision.
        const bool decision = code == 1 || (code >= 16 && code <= 22);
        EXPECT_EQ(warningInfo(code).kind == WarningKind::decision, decision) << code;
    }
}

TEST(Messages, StatusTextsAndAlignment) {
    const MessageNames n = names();
    EXPECT_EQ(statusText(2, n), "Waiting for Rex to discard a card.");
    EXPECT_EQ(statusText(5, n), "Waiting for Rex to deal the cards.\r\n\r\n");
    EXPECT_EQ(statusText(25, n), "Rex is ready, press Start to deal the cards.");
    EXPECT_EQ(statusText(26, n), "It's your turn...");
    MessageNames maxed = n;
    maxed.maxHandsReached = true;
    // With maxHandsReached set, status 15 gives the maximum-hands wording. Warning 15 above,
    // without the flag, speaks of the game score instead.
    EXPECT_EQ(statusText(15, maxed),
              "The maximum hands per game have been played, Rex won this game.  ");
    EXPECT_EQ(statusText(3, n), "");
    // Left alignment holds for 20, 23 and 25 but not for 26.
    for (int code : {20, 23, 25}) EXPECT_TRUE(statusLeftAligned(code));
    EXPECT_FALSE(statusLeftAligned(26));
}

TEST(Messages, HintsAndEndConfirmation) {
    EXPECT_EQ(hintText(4), "You must take the Stock card since you already passed.");
    EXPECT_EQ(hintText(5), "");
    EXPECT_EQ(endConfirmationText("Corvale"), "            Corvale will end.");
}

}  // namespace
