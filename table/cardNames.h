// Spoken names of the cards and the piles, for screen readers and the keys'
// focus ring: "Seven of clubs", "Discard pile, seven of clubs on top; 31
// cards in stock".
#pragma once

#include <QString>

namespace corvale::table {

// Card n (1..52: clubs, diamonds, spades, hearts, ace to king); "face down"
// for 0 or anything out of range.
QString cardName(int card);
// The same name as it reads inside a sentence ("seven of clubs").
QString cardNameInSentence(int card);
// The discard pile with `top` on top (0: empty) and the stock's count.
QString discardPileName(int top, int stockCards);
// The stock pile, face down, with its count (a negative count: not dealt yet).
QString stockPileName(int stockCards);

}  // namespace corvale::table
