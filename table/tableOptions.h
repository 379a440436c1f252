// The table's own options in force (look of the table, stored per player and
// in the settings store; the rules of the game live in engine::GameOptions).
#pragma once

namespace corvale::table {

struct TableOptions {
    int cardSize = 2;      // 2 Medium, 3 Large
    int cardDeck = 1;      // back design 1..10
    int holderWidth = 3;   // 1 Min, 2 Medium, 3 Max Width
    int holderHeight = 1;  // 1..3
    bool holderBottomCover = true;
    bool adjustVertical = false;
    int holderColors = 0;  // 0 Oranges .. 5 Grays
    int ginRoom = 1;
    int gameSpeed = 14;  // 5..20: slide step in pixels, pauses (n - speed) ticks
    bool showShuffle = true;
    bool fourColourDeck = false;  // clubs green, diamonds blue, hearts red, spades black
    bool largeIndex = false;      // large corner indices on the faces
    bool gameWizard = false;      // true once "I've got it..." was ticked
    bool knockMessage = false;    // true once the knock tip was closed with its "x"
    bool opponentComments = true;
};

}  // namespace corvale::table
