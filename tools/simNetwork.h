#pragma once
// corvale-sim host / join: two headless copies of the game play each other
// over the real network stack, the local player played by the computer player.

namespace corvale::sim {

// argv[1] is "host" or "join". Returns the exit status.
int commandNetwork(int argc, char** argv);

}  // namespace corvale::sim
