/*
 * Turns numeric codes into the text the player sees: warnings, hints, status lines and the closing
 * confirmation. warningText and statusText fill in names and counts from a MessageNames.
 * warningInfo gives each warning code its flag, its kind (decision or notice) and its sound. Any
 * code a function does not list gets an empty string or a default-constructed WarningInfo, so
 * callers can test for an empty result. The private helpers build the numbered lists and the
 * game-won sentence that more than one function uses.
 */
#include "engine/messages.h"

#include "engine/tableCodes.h"

namespace corvale::engine {

namespace {
// Puts lineBreak between parts but never before the first or after the last, so {"a", "b", "c"}
// becomes "a" br "b" br "c". The test is on the text built so far, so an empty first part means no
// break is added before the second part.
std::string lines(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += lineBreak;
        text += part;
    }
    return text;
}

// Picks the opening clause by maxHandsReached, then appends the winner's name and two trailing
// spaces. Warning 15 and status 15 both use it, so they always give the same text.
std::string gameWonText(const MessageNames& n) {
    return std::string(n.maxHandsReached ? "The maximum hands per game have been played, "
                                         : "The game score has been reached, ") +
           n.winnerName + " won this game.  ";
}
}  // namespace

// br holds lineBreak as a std::string, so string literals can be joined to it with + in either
// order.
std::string warningText(int code, const MessageNames& n) {
    const std::string br = lineBreak;
    switch (code) {
        case 1:
            return "Select a discard. ";
        case 3:
            return "You must Pass or take the card showing on the discard stack. ";
        case 4:
            return "The hand is compete, click the New Hand button to start a new hand. ";
        case 6:
            return "Select meld cards from the cards in the hand holder. ";
        case 7:
            return "No games have been completed in this match.";
        case 8:
            return "Options can only be set before a new hand is started.  Wait until the current "
                   "hand is "
                   "complete, then select options. ";
        case 9:
            return "You must take the stock card, since you already passed. ";
        case 10:
            return "Select a card from the discard or stock. ";
        case 11:
            return "You need to discard a card. ";
        case 12:
            // Lists built with lines() end without a break. The lists below that are joined by
            // hand with br end with a break after the last item.
            return lines({"1. Two cards remain on the stock.", "2. This hand is a draw.",
                          "3. The game must be replayed. "});
        case 15:
            return gameWonText(n);
        case 16:
            return "1. Delete the matches on file. " + br;
        case 17:
            return "1. Delete the hands played so far in this game. " + br +
                   "2. Start this game over with new hands." + br;
        case 18:
            return "1. Delete the games played so far in this match. " + br +
                   "2. Start this match over with new games." + br;
        case 19:
            // The opponent's name appears twice. The doubled br leaves a blank line between the
            // two numbered items.
            return "1. New Hands: Send a request to " + n.opponentName +
                   " asking to delete the hands played so far in this game. " + br + br + "2. " +
                   n.opponentName +
                   " must agree before the game will be started over with new hands.";
        case 20:
            return "1. New Match:  Send a request to " + n.opponentName +
                   " asking to delete the games played so far in this match. " + br + br + "2. " +
                   n.opponentName +
                   " must agree before the match will be started over with new games.";
        case 21:
            return "1. Some hands have already been played in this game with Standard Gin scoring. "
                   " " +
                   br + br +
                   "2. Changing to Hollywood scoring requires that this game be started over with "
                   "new hands. " +
                   br + br;
        case 22:
            return "1. Some hands have already been played in this game with Hollywood scoring.  " +
                   br + br +
                   "2. Changing to Standard Gin scoring requires that this game be started over "
                   "with new hands. " +
                   br + br;
        case 23:
            // The counts come from MessageNames through std::to_string, so the text always matches
            // the configured limit.
            return lines({"1. " + std::to_string(n.maxGamesPerMatch) + " games have been played. ",
                          "2. The maximum games per match has been reached.",
                          "3. A new match with this opponent will be started with the next game.",
                          "4. The match score has been recorded and can be viewed by clicking the "
                          "matches button."});
        case 24:
            return lines(
                {"1. " + std::to_string(n.maxMatchesStored) + " matches have been played. ",
                 "2. No more matches can be stored.",
                 "3. Matchs will be renewed so that new matches can be recorded.",
                 "4. Note the Total on page 6 of matches NOW if you want to keep a record."});
        case 25:
            // The web address is taken from n.makerWebAddress as given. A break follows it before
            // the second sentence.
            return "No more rooms available, visit us on the web at " + n.makerWebAddress + " " +
                   br + "for information concerning additional rooms.";
        case 26:
            return "No matches have been completed.";
        case 27:
            return "No Hands have been completed.";
        case 30:
            return "The connection to your opponent has been lost. ";
        // Codes with no text, such as 2, 5 and 13, return an empty string.
        default:
            return {};
    }
}

// Named warning constants and literal codes share one switch. If a literal matched a named
// constant, the two case labels would clash and the switch would not compile, so the two sets stay
// distinct.
WarningInfo warningInfo(int code) {
    switch (code) {
        case warning::selectDiscard:
            return {true, WarningKind::decision, sound::selectDiscard};
        case warning::passOrTake:
            return {true, WarningKind::notice, sound::passOrTake};
        case warning::handComplete:
            return {true, WarningKind::notice, sound::handComplete};
        case warning::takeStockAfterPass:
            return {true, WarningKind::notice, sound::takeStock};
        case warning::drawFirst:
            return {true, WarningKind::notice, sound::discardOrStock};
        case warning::discardNeeded:
            return {true, WarningKind::notice, sound::discardNeeded};
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
        case 22:
            // Codes 16 to 22 are the confirm-or-request prompts. They are decisions and carry a
            // sound of 0 instead of a named sound.
            return {true, WarningKind::decision, 0};
        case warning::connectionLost:
            return {true, WarningKind::notice, sound::error};
        case 6:
        case 7:
        case 8:
        case 12:
        case 15:
        case 23:
        case 24:
        case 25:
        case 26:
        case 27:
            // These notices also carry a sound of 0.
            return {true, WarningKind::notice, 0};
        default:
            return {};
    }
}

// Only codes 1 to 4 have a hint. Any other code returns an empty string.
std::string hintText(int code) {
    switch (code) {
        case 1:
            return "Select the discard or Pass.";
        case 2:
            return "Select a card from the discard or the stock.";
        case 3:
            return "Select a card below to discard or right click the discard to knock.";
        case 4:
            return "You must take the Stock card since you already passed.";
        default:
            return {};
    }
}

// name is a reference to n.opponentName, so it makes no copy and always matches the value that
// case 14 reads directly.
std::string statusText(int code, const MessageNames& n) {
    const std::string br = lineBreak;
    const std::string& name = n.opponentName;
    switch (code) {
        case 2:
            return "Waiting for " + name + " to discard a card.";
        case 4:
            return "Waiting for " + name + " to take a card.";
        case 5:
            // Cases 5 and 6 end with two line breaks. Case 14 gives the same dealing message
            // without them.
            return "Waiting for " + name + " to deal the cards." + br + br;
        case 6:
            return "Waiting for " + name + " to send cards for score." + br + br;
        case 14:
            return "Waiting for " + n.opponentName + " to deal the cards.";
        case 15:
            return gameWonText(n);
        case 20:
            return name + " is requesting game changes, Check your messages for details.  ";
        case 21:
            return name + " has accepted the game settings. ";
        case 23:
            return "Waiting for " + name +
                   " to accept the game and scoring options you have selected.";
        case 25:
            return name + " is ready, press " + n.actionCaption + " to deal the cards.";
        case 26:
            return "It's your turn...";
        case 27:
            return "Waiting for your opponent to confirm the hand and lay off cards.";
        case 28:
            return "Waiting for your opponent to confirm the hand and score.";
        case 29:
            return "Waiting for " + name + " to shuffle the cards with you.";
        default:
            return {};
    }
}

// Returns true for exactly the codes 20, 23 and 25. Every other code, unknown ones included,
// returns false.
bool statusLeftAligned(int code) {
    return code == 20 || code == 23 || code == 25;
}

// Puts twelve spaces before the title, so a title "X" gives twelve spaces followed by "X will
// end.".
std::string endConfirmationText(const std::string& programTitle) {
    return std::string(12, ' ') + programTitle + " will end.";
}

}  // namespace corvale::engine
