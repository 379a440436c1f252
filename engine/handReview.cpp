/*
 * Describes a finished or drawn hand for the player, built from the layouts, totals and flags that
 * the hand's scoring left in Game. The game-score lines come first, from either the standard or
 * the Hollywood scoring. A drawn hand returns early, with only the player's hand laid out afresh.
 * A scored hand gets both stored layouts, a heading naming the knocker and the ending, one
 * arithmetic line and the bonus lines. reviewHandText turns one ReviewHand into a single line of
 * short card names.
 */
#include "engine/handReview.h"

#include <algorithm>

#include "engine/cards.h"
#include "engine/game.h"
#include "engine/gameFlow.h"
#include "engine/handLayout.h"
#include "engine/scoring.h"

namespace corvale::engine {

namespace {

// At most 3 melds are taken, each clamped to 0 to 14 cards, and at most 11 deadwood entries; each
// entry goes to laidOff or to deadwood according to its flag.
ReviewHand reviewOf(const HandLayout& layout, std::string name) {
    ReviewHand hand;
    hand.name = std::move(name);
    for (int m = 0; m < layout.meldCount && m < 3; ++m) {
        const int size = std::clamp(layout.meldSize[m], 0, 14);
        hand.melds.emplace_back(layout.melds[m].begin(), layout.melds[m].begin() + size);
    }
    for (int k = 0; k < layout.deadwoodCount && k < 11; ++k)
        (layout.laidOff[k] ? hand.laidOff : hand.deadwood).push_back(layout.deadwoodCards[k]);
    hand.deadwoodValue = layout.deadwood;
    return hand;
}

// "you score 21 + 25 gin bonus", "The Boss scores 2 + 25 under cut bonus".
std::string scoresText(const std::string& who, bool you, int score, int bonus,
                       const char* bonusName) {
    // The second-person form ignores who; with a bonus of 0 the result is just "you score 21",
    // with no bonus part.
    std::string text = you ? "you score " : who + " scores ";
    text += std::to_string(score);
    if (bonus > 0) text += " + " + std::to_string(bonus) + " " + bonusName;
    return text;
}

// pairText("The Boss", 9, 30) gives "You 9, The Boss 30"; the player always comes first.
std::string pairText(const std::string& opponent, int yours, int theirs) {
    return "You " + std::to_string(yours) + ", " + opponent + " " + std::to_string(theirs);
}

// The score and boxes lines are always present; a third line is added only once gameDecided holds,
// and any winner other than the two sides reads as a tie.
std::vector<std::string> standardScore(const Game& g, const std::string& opponent) {
    std::vector<std::string> lines;
    lines.push_back("Game score: " + pairText(opponent, g.humanGameTotal, g.computerGameTotal) +
                    ", game at " + std::to_string(g.options.gameScoreValue));
    lines.push_back("Hands won: " + pairText(opponent, g.humanBoxes, g.computerBoxes));
    if (gameDecided(g)) {
        lines.push_back(g.gameWinner == winnerHuman      ? std::string("You won the game")
                        : g.gameWinner == winnerComputer ? opponent + " won the game"
                                                         : std::string("The game is a tie"));
    }
    return lines;
}

// One line per Hollywood game, with ", closed" added to games that are closed; the overall result
// line appears only when the settlement is finished.
std::vector<std::string> hollywoodScore(const Game& g, const std::string& opponent) {
    // The same working-out as the Hollywood pad's.
    const HollywoodResult r = flow::hollywoodSettleGame(g);
    std::vector<std::string> lines;
    for (int k = 0; k < 3; ++k) {
        const HollywoodGame& game = r.games[k];
        lines.push_back("Game " + std::to_string(k + 1) + ": " +
                        pairText(opponent, game.humanTotal, game.computerTotal) +
                        (game.closed ? ", closed" : ""));
    }
    if (r.finished) {
        lines.push_back(r.winner == winnerHuman
                            ? "You won the Hollywood game by " + std::to_string(r.difference)
                        : r.winner == winnerComputer ? opponent + " won the Hollywood game by " +
                                                           std::to_string(r.difference)
                                                     : std::string("The Hollywood game is a draw"));
    }
    return lines;
}

}  // namespace

HandReview handReview(const Game& g) {
    HandReview review;
    // An empty opponent name falls back to a generic one, so every line below has a name to show.
    const std::string opponent = g.opponentName.empty() ? "Your opponent" : g.opponentName;
    review.gameScore =
        g.options.hollywoodScoring ? hollywoodScore(g, opponent) : standardScore(g, opponent);

    // The player's hand is laid out from the current humanHand with no knocker, not from a stored
    // layout, and the hand number is handsPlayed + 1, capped at maxHandsPerGame. The opponent's
    // ReviewHand keeps only its name and laidDown set to false.
    if (g.handDrawn) {
        // Nobody laid down: only the player's own hand is shown, as the
        // meld finder groups it.
        review.ending = HandEndingKind::drawn;
        review.handNumber = std::min(g.handsPlayed + 1, maxHandsPerGame);
        review.you = reviewOf(layoutHumanHand(g, nullptr), "You");
        review.opponent.name = opponent;
        review.opponent.laidDown = false;
        review.heading = "The hand is a draw";
        review.arithmetic = "Two cards remain on the stock: no score, the hand is dealt again";
        return review;
    }

    review.handNumber = g.handsPlayed;
    review.you = reviewOf(g.humanLayout, "You");
    review.opponent = reviewOf(g.computerLayout, opponent);
    const int h = g.humanDeadwood;
    const int c = g.computerDeadwood;
    // The scoring's deadwood totals replace the layouts' values, so the heading and the arithmetic
    // use the figures that were scored.
    review.you.deadwoodValue = h;
    review.opponent.deadwoodValue = c;
    // points is the hand score plus the bonus; a side with 0 points gets no text in the arithmetic
    // line.
    review.you.points = g.humanHandScore + g.humanHandBonus;
    review.opponent.points = g.computerHandScore + g.computerHandBonus;

    // Who knocked and how it ended, as the hand's scoring kept it.
    const HandEnding& ended = g.lastHandEnding;
    const bool humanKnocked = ended.humanKnocked;
    review.you.knocked = humanKnocked;
    review.opponent.knocked = !humanKnocked;
    const int knockerDeadwood = humanKnocked ? h : c;
    // Gin is checked before undercut, so gin wins if both flags are set.
    review.ending = ended.gin        ? HandEndingKind::gin
                    : ended.undercut ? HandEndingKind::undercut
                                     : HandEndingKind::knock;
    const std::string knocker = humanKnocked ? "You" : opponent;
    switch (review.ending) {
        case HandEndingKind::gin:
            review.heading = knocker + " went gin";
            break;
        case HandEndingKind::knock:
            review.heading = knocker + " knocked with " + std::to_string(knockerDeadwood);
            break;
        case HandEndingKind::undercut:
            review.heading = humanKnocked ? "You knocked with " + std::to_string(h) + " and " +
                                                opponent + " under cut you"
                                          : opponent + " knocked with " + std::to_string(c) +
                                                " and you under cut " + opponent;
            break;
        // Never reached here, because the ending above is always gin, undercut or knock.
        case HandEndingKind::drawn:
            break;
    }

    // The bonus of a side is the gin bonus when it knocked with no deadwood,
    // else the under cut bonus (the scoring gives no other per hand).
    const char* humanBonusName = humanKnocked && h == 0 ? "gin bonus" : "under cut bonus";
    // The opponent knocked exactly when the player did not, so only the knocking side can get "gin
    // bonus" here.
    const char* computerBonusName =
        review.opponent.knocked && c == 0 ? "gin bonus" : "under cut bonus";
    std::vector<std::string> scored;
    if (review.you.points > 0)
        scored.push_back(
            scoresText("You", true, g.humanHandScore, g.humanHandBonus, humanBonusName));
    if (review.opponent.points > 0)
        scored.push_back(scoresText(opponent, false, g.computerHandScore, g.computerHandBonus,
                                    computerBonusName));
    std::string result;
    // Each side's text is joined with "; "; when neither side scored, the line reads "no points".
    for (const std::string& s : scored) result += (result.empty() ? "" : "; ") + s;
    if (result.empty()) result = "no points";
    // ", doubled" is added once for any multiplier above 1, without showing the factor.
    if (g.scoreMultiplier > 1) result += ", doubled";
    review.arithmetic = pairText(opponent, h, c) + ": " + result;

    // Capitalises the bonus name by ASCII arithmetic, which works because both names start with a
    // lowercase letter: "gin bonus" with value 25 gives "Gin bonus: 25 to you".
    auto bonusLine = [](const char* bonusName, int value, const std::string& to) {
        std::string text = bonusName;
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
        return text + ": " + std::to_string(value) + " to " + to;
    };
    if (g.humanHandBonus > 0)
        review.bonuses.push_back(bonusLine(humanBonusName, g.humanHandBonus, "you"));
    if (g.computerHandBonus > 0)
        review.bonuses.push_back(bonusLine(computerBonusName, g.computerHandBonus, opponent));
    // The box line is added in every scored hand, whether or not any bonus applied.
    review.bonuses.push_back(g.handWinner == winnerHuman ? "Box: you win this hand's box"
                             : g.handWinner == winnerComputer
                                 ? "Box: " + opponent + " wins this hand's box"
                                 : std::string("Box: nobody wins this hand's box"));
    if (g.scoreMultiplier > 1) review.bonuses.push_back("Doubled: the first upcard was a spade");
    return review;
}

std::string reviewHandText(const ReviewHand& hand) {
    // A side that was not laid down gets no card text at all.
    if (!hand.laidDown) return "not laid down";
    auto names = [](const std::vector<int>& cards) {
        std::string text;
        for (int c : cards) text += (text.empty() ? "" : " ") + cardName(c);
        return text;
    };
    std::string text;
    // Melds are separated by " | "; laid-off cards appear only when there are some, and empty
    // deadwood reads "none", followed by the value in parentheses.
    for (const auto& meld : hand.melds) text += (text.empty() ? "" : " | ") + names(meld);
    if (text.empty()) text = "no melds";
    if (!hand.laidOff.empty()) text += "; laid off " + names(hand.laidOff);
    text += "; deadwood " + (hand.deadwood.empty() ? std::string("none") : names(hand.deadwood));
    text += " (" + std::to_string(hand.deadwoodValue) + ")";
    return text;
}

}  // namespace corvale::engine
