#pragma once

// What happened in the hand just ended, in words a new player can follow:
// both final hands split into melds, cards laid off and deadwood, the
// arithmetic of the hand's points in one line, the bonuses that applied and
// where the game stands now. Built from what the hand's scoring left in the
// game; nothing is scored again here.

#include <string>
#include <vector>

#include "engine/gameState.h"

namespace corvale::engine {

enum class HandEndingKind {
    knock,     // the knocker had the lower deadwood
    gin,       // the knocker went gin
    undercut,  // the defender's deadwood was as low or lower
    drawn,     // two cards left on the stock: no score
};

struct ReviewHand {
    std::string name;      // "You", or the opponent's name
    bool laidDown = true;  // false: not shown (the opponent's hand in a drawn hand)
    bool knocked = false;
    std::vector<std::vector<int>> melds;  // in the order they were laid out
    std::vector<int> laidOff;             // cards laid off onto the knocker's melds
    std::vector<int> deadwood;            // what is left and counts
    int deadwoodValue = 0;
    int points = 0;  // hand score plus bonus won this hand
    bool operator==(const ReviewHand&) const = default;
};

struct HandReview {
    HandEndingKind ending = HandEndingKind::drawn;
    int handNumber = 0;  // hands scored in the current game, this one included
    ReviewHand you;
    ReviewHand opponent;
    std::string heading;                 // "You went gin", "The Boss knocked with 8", ...
    std::string arithmetic;              // "You 9, The Boss 30: you score 21 + 25 gin bonus"
    std::vector<std::string> bonuses;    // what applied: gin, under cut, box, doubling
    std::vector<std::string> gameScore;  // the running game score, one line each
};

// The review of the hand that has just ended. Valid once the hand is scored
// (phase handOver) or drawn; until the next deal the game keeps everything
// it reads.
HandReview handReview(const Game& game);

// One side's hand as text with the cards' short names, for logs and tests:
// "3C 4C 5C | 7D 7S 7H; laid off 6C; deadwood KH 2S (12)".
std::string reviewHandText(const ReviewHand& hand);

}  // namespace corvale::engine
