/*
 * Scores finished hands built from fixed card lists and checks the hand review's text against
 * them. endedHand seeds a Game with a case's cards and options, then either runs the engine's
 * scoring for a knock or leaves the hand drawn. handReview reads the heading, the arithmetic, the
 * bonus lines, both hands and the game score from that Game. sortedText puts each shown hand in
 * card order before comparing, so only which cards share a meld matters. The last test reaches the
 * review through the table's own clicks instead of seeding the Game.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gameFlow.h"
#include "engine/handReview.h"
#include "gameFixture.h"

using namespace corvale::engine;
using namespace corvale::engine::testing;

namespace {

// One ended hand and every line its review must show; the cases table below holds one of these per
// ending, and the ending-kind test depends on the table's order.
struct ReviewCase {
    const char* what;
    std::vector<const char*> human;     // ten cards after the last discard
    std::vector<const char*> computer;  // ten cards
    int knocker;                        // sideHuman, sideComputer, 0: the hand was drawn
    bool spadeDoubled;
    bool hollywood;
    // The human's game total before this hand is scored; in the game-ending case 140 plus a
    // 42-point hand gives 182, past the 150 game mark.
    int humanTotalBefore;
    const char* heading;
    const char* arithmetic;
    std::vector<std::string> bonuses;
    const char* you;  // reviewHandText of each side
    const char* opponent;
    std::vector<std::string> gameScore;
};

// The hand as text with every group in card order: the meld finder's order
// of melds is the layout's business, not the review's.
std::string sortedText(ReviewHand hand) {
    // Sorting inside each meld first, then the list of melds, makes two finders that group the
    // same cards the same way print the same text.
    for (auto& meld : hand.melds) std::sort(meld.begin(), meld.end());
    std::sort(hand.melds.begin(), hand.melds.end());
    std::sort(hand.laidOff.begin(), hand.laidOff.end());
    std::sort(hand.deadwood.begin(), hand.deadwood.end());
    return reviewHandText(hand);
}

std::vector<int> namedCards(const std::vector<const char*>& names) {
    std::vector<int> out;
    for (const char* n : names) out.push_back(cardFromName(n));
    return out;
}

// The hand is scored the way the table scores it: the knocker's flag, the
// meld finder with lay-offs, the hand's points and the game's totals.
Game endedHand(const ReviewCase& c) {
    Game g;
    g.playerName = "Ann";
    g.opponentName = "The Boss";
    g.options.hollywoodScoring = c.hollywood;
    g.options.spadeDoubles = c.spadeDoubled;
    // The multiplier is set as well as the option; at 2 the undercut case doubles the 2-point
    // difference to 4 and the 25 bonus to 50, giving 54.
    g.scoreMultiplier = c.spadeDoubled ? 2 : 1;
    g.humanGameTotal = c.humanTotalBefore;
    const std::vector<int> human = namedCards(c.human);
    const std::vector<int> computer = namedCards(c.computer);
    // Hands are filled from slot 1, one slot per named card.
    for (std::size_t k = 0; k < human.size(); ++k) g.humanHand[k + 1] = human[k];
    for (std::size_t k = 0; k < computer.size(); ++k) g.computerHand[k + 1] = computer[k];
    Effects fx;
    // A drawn hand is only put in the drawn phase: handScore is not run, and the review is
    // expected to keep the opponent's cards hidden.
    if (c.knocker == 0) {
        flow::setPhase(g, HandPhase::drawn);
        return g;
    }
    g.humanKnocks = c.knocker == sideHuman;
    g.computerKnocks = c.knocker == sideComputer;
    // Scores with the knock flags set, so handScore decides gin, knock or undercut from the
    // knocker and the two deadwoods.
    flow::handScore(g, fx);
    // What closing the layout window does afterwards: the knock flags go.
    g.humanKnocks = g.computerKnocks = false;
    // The review is read in the handOver phase with both knock flags already cleared, so it must
    // learn the knocker from the scoring.
    flow::setPhase(g, HandPhase::handOver);
    return g;
}

// In the first case the opponent's deadwood after laying off 6C and 8S is 10+10+5+9+10 = 44, so
// the human scores 44 - 2 = 42; the gin case adds 25 to 53 for 78.
const ReviewCase cases[] = {
    {"knock, the defender lays off two cards",
     {"3C", "4C", "5C", "7D", "7S", "7H", "9S", "10S", "JS", "2H"},
     {"2D", "3D", "4D", "6C", "8S", "KH", "QD", "9H", "5H", "10C"},
     sideHuman,
     false,
     false,
     0,
     "You knocked with 2",
     "You 2, The Boss 44: you score 42",
     {"Box: you win this hand's box"},
     "3C 4C 5C | 7D 7S 7H | 9S 10S JS; deadwood 2H (2)",
     "2D 3D 4D; laid off 6C 8S; deadwood 10C QD 5H 9H KH (44)",
     {"Game score: You 42, The Boss 0, game at 150", "Hands won: You 1, The Boss 0"}},
    {"gin: nothing is laid off against it",
     {"3C", "4C", "5C", "6C", "7D", "7S", "7H", "9S", "10S", "JS"},
     {"2D", "3D", "4D", "8S", "KH", "QD", "9H", "5H", "10C", "AH"},
     sideHuman,
     false,
     false,
     0,
     "You went gin",
     "You 0, The Boss 53: you score 53 + 25 gin bonus",
     {"Gin bonus: 25 to you", "Box: you win this hand's box"},
     "3C 4C 5C 6C | 7D 7S 7H | 9S 10S JS; deadwood none (0)",
     "2D 3D 4D; deadwood 10C QD 8S AH 5H 9H KH (53)",
     {"Game score: You 78, The Boss 0, game at 150", "Hands won: You 1, The Boss 0"}},
    {"the knocker is under cut on equal deadwood",
     {"3C", "4C", "5C", "7D", "7S", "7H", "9S", "10S", "JS", "6H"},
     {"AD", "2D", "3D", "4D", "5D", "KH", "KS", "KC", "2S", "4S"},
     sideHuman,
     false,
     false,
     0,
     "You knocked with 6 and The Boss under cut you",
     "You 6, The Boss 6: The Boss scores 0 + 25 under cut bonus",
     {"Under cut bonus: 25 to The Boss", "Box: The Boss wins this hand's box"},
     "3C 4C 5C | 7D 7S 7H | 9S 10S JS; deadwood 6H (6)",
     "KC KS KH | AD 2D 3D 4D 5D; deadwood 2S 4S (6)",
     {"Game score: You 0, The Boss 25, game at 150", "Hands won: You 0, The Boss 1"}},
    {"the player lays off to nothing and under cuts, first upcard a spade",
     {"AD", "AS", "AC", "KH", "KD", "KC", "4D", "5D", "6D", "6C"},
     {"3C", "4C", "5C", "7D", "7S", "7H", "9S", "10S", "JS", "2H"},
     sideComputer,
     true,
     false,
     0,
     "The Boss knocked with 2 and you under cut The Boss",
     "You 0, The Boss 2: you score 4 + 50 under cut bonus, doubled",
     {"Under cut bonus: 50 to you", "Box: you win this hand's box",
      "Doubled: the first upcard was a spade"},
     "AC AD AS | KC KD KH | 4D 5D 6D; laid off 6C; deadwood none (0)",
     "3C 4C 5C | 7D 7S 7H | 9S 10S JS; deadwood 2H (2)",
     {"Game score: You 54, The Boss 0, game at 150", "Hands won: You 1, The Boss 0"}},
    {"the opponent goes gin",
     {"AD", "AS", "AC", "KH", "KD", "KC", "4D", "5D", "8S", "2H"},
     {"3C", "4C", "5C", "6C", "7D", "7S", "7H", "9S", "10S", "JS"},
     sideComputer,
     false,
     false,
     0,
     "The Boss went gin",
     "You 19, The Boss 0: The Boss scores 19 + 25 gin bonus",
     {"Gin bonus: 25 to The Boss", "Box: The Boss wins this hand's box"},
     "AC AD AS | KC KD KH; deadwood 4D 5D 8S 2H (19)",
     "3C 4C 5C 6C | 7D 7S 7H | 9S 10S JS; deadwood none (0)",
     {"Game score: You 0, The Boss 44, game at 150", "Hands won: You 0, The Boss 1"}},
    {"a knock that ends the game",
     {"3C", "4C", "5C", "7D", "7S", "7H", "9S", "10S", "JS", "2H"},
     {"2D", "3D", "4D", "6C", "8S", "KH", "QD", "9H", "5H", "10C"},
     sideHuman,
     false,
     false,
     140,
     "You knocked with 2",
     "You 2, The Boss 44: you score 42",
     {"Box: you win this hand's box"},
     "3C 4C 5C | 7D 7S 7H | 9S 10S JS; deadwood 2H (2)",
     "2D 3D 4D; laid off 6C 8S; deadwood 10C QD 5H 9H KH (44)",
     {"Game score: You 182, The Boss 0, game at 150", "Hands won: You 1, The Boss 0",
      "You won the game"}},
    {"gin under Hollywood scoring: the first hand won counts in game 1 only",
     {"3C", "4C", "5C", "6C", "7D", "7S", "7H", "9S", "10S", "JS"},
     {"2D", "3D", "4D", "8S", "KH", "QD", "9H", "5H", "10C", "AH"},
     sideHuman,
     false,
     true,
     0,
     "You went gin",
     "You 0, The Boss 53: you score 53 + 25 gin bonus",
     {"Gin bonus: 25 to you", "Box: you win this hand's box"},
     "3C 4C 5C 6C | 7D 7S 7H | 9S 10S JS; deadwood none (0)",
     "2D 3D 4D; deadwood 10C QD 8S AH 5H 9H KH (53)",
     {"Game 1: You 78, The Boss 0", "Game 2: You 0, The Boss 0", "Game 3: You 0, The Boss 0"}},
    {"a drawn hand: no score, the opponent's hand stays hidden",
     {"3C", "4C", "5C", "7D", "7S", "7H", "9S", "10S", "KS", "2H"},
     {"2D", "3D", "4D", "6C", "8S", "KH", "QD", "9H", "5H", "10C"},
     0,
     false,
     false,
     0,
     "The hand is a draw",
     "Two cards remain on the stock: no score, the hand is dealt again",
     {},
     "3C 4C 5C | 7D 7S 7H; deadwood 9S 10S KS 2H (31)",
     "not laid down",
     {"Game score: You 0, The Boss 0, game at 150", "Hands won: You 0, The Boss 0"}},
};

TEST(HandReview, SaysWhatEachEndingScoredAndWhy) {
    for (const ReviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Game g = endedHand(c);
        const HandReview r = handReview(g);
        EXPECT_EQ(r.heading, c.heading);
        EXPECT_EQ(r.arithmetic, c.arithmetic);
        EXPECT_EQ(r.bonuses, c.bonuses);
        // Both hands go through sortedText, so the expected strings can list melds in card order
        // whatever order the finder returns.
        EXPECT_EQ(sortedText(r.you), c.you);
        EXPECT_EQ(sortedText(r.opponent), c.opponent);
        EXPECT_EQ(r.gameScore, c.gameScore);
        // The review's points are the score's, not a second reckoning.
        if (c.knocker != 0) {
            // Points include the bonus: in the gin case 53 + 25 = 78, the same 78 the game score
            // shows.
            EXPECT_EQ(r.you.points, g.humanHandScore + g.humanHandBonus);
            EXPECT_EQ(r.opponent.points, g.computerHandScore + g.computerHandBonus);
            EXPECT_EQ(r.you.deadwoodValue, g.humanDeadwood);
            EXPECT_EQ(r.opponent.deadwoodValue, g.computerDeadwood);
        }
    }
}

TEST(HandReview, EndingKindFollowsTheKnockerAndTheDeadwoods) {
    // One entry per case, in table order; the Hollywood gin is the seventh and the drawn hand the
    // last.
    const HandEndingKind expected[] = {HandEndingKind::knock,    HandEndingKind::gin,
                                       HandEndingKind::undercut, HandEndingKind::undercut,
                                       HandEndingKind::gin,      HandEndingKind::knock,
                                       HandEndingKind::gin,      HandEndingKind::drawn};
    // This catches a case added without its expected kind, but not a reordering.
    static_assert(std::size(expected) == std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const HandReview r = handReview(endedHand(cases[i]));
        EXPECT_EQ(r.ending, expected[i]);
        // endedHand clears both knock flags before the review, so these checks show the knocker is
        // recovered from the hand's scoring.
        EXPECT_EQ(r.you.knocked, cases[i].knocker == sideHuman);
        EXPECT_EQ(r.opponent.knocked, cases[i].knocker == sideComputer);
    }
}

// Played through the table's inputs: the computer knocks, the player confirms
// the layout; the review knows who knocked from the hand's scoring.
TEST(HandReview, AfterAKnockConfirmedAtTheTable) {
    ScriptedMoves moves;
    // The computer knocks only once more than 21 cards have been dealt, which in this stacked deal
    // is after it draws KS.
    moves.knockNow = [](Game& game) { return game.cardsDealt > 21; };
    const std::vector<int> human =
        cards({"4S", "5S", "6S", "7S", "5H", "5C", "8D", "10D", "QD", "KC"});
    const std::vector<int> computer =
        cards({"8H", "9H", "10H", "7C", "8C", "9C", "2D", "3D", "4D", "AS"});
    Game g =
        stackedGame(stackedDeck(human, computer, card("JS"), cards({"KS"}), true), true, &moves);
    // The computer passes the upcard, then the human passes; the computer draws, throws and
    // knocks, and the layout window opens.
    mainButtonClick(g);
    mainButtonClick(g);
    ASSERT_TRUE(g.knockLayoutOpen);
    // Confirming the layout scores the hand and ends it.
    layoutButton(g, 0);
    ASSERT_TRUE(g.handOver);
    const HandReview r = handReview(g);
    // The opponent's name here comes from the table fixture, not the one endedHand sets.
    EXPECT_EQ(r.heading, "Rex knocked with 1");
    EXPECT_EQ(r.ending, HandEndingKind::knock);
    EXPECT_EQ(r.handNumber, 1);
    EXPECT_EQ(sortedText(r.opponent), "7C 8C 9C | 2D 3D 4D | 8H 9H 10H; deadwood AS (1)");
    // 5C and 5H with the fives of the player's run; 10D, QD, KC and 8D stay.
    EXPECT_EQ(r.arithmetic, "You " + std::to_string(g.humanDeadwood) + ", Rex 1: Rex scores " +
                                std::to_string(g.humanDeadwood - 1));
}

}  // namespace
