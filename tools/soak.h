#pragma once
// corvale-sim soak --hands N [--seed S] [--table T]: plays N hands through the
// game session across game types, Hollywood on and off, the other rules drawn,
// the built-in computer player and the masters' player in the computer's seat,
// and in the human's the computer player with traits, the simple baseline and
// (at one table in eight) the masters' player. Checks the card invariant after
// every input and the score arithmetic after every hand; prints hands per
// second; exits non-zero at the first break. --table T replays table T alone.

namespace corvale::sim {

int commandSoak(int argc, char** argv);

}  // namespace corvale::sim
