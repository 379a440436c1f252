#pragma once
// corvale-sim soak --hands N [--seed S]: plays N hands across trait settings,
// game types, Hollywood on and off and both kinds of opponent, checking the
// card invariant after every input and the score arithmetic after every hand.
// Prints hands per second; exits non-zero at the first break.

namespace corvale::sim {

int commandSoak(int argc, char** argv);

}  // namespace corvale::sim
