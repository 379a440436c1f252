#pragma once
// The deck of a network hand comes from two random seeds, one from each side:
// the host commits to its seed (SHA-256) before it sees the client's, and the
// client gives its seed before it sees the host's. Neither program can then
// choose the cards, though each one sees the whole deck once it is made.

#include <QByteArray>
#include <functional>

#include "protocol/protocol.h"

namespace corvale::network {

inline constexpr int shuffleSeedBytes = 32;

// Where the seeds come from: the system's secure generator in the program; a
// seeded one in corvale-sim, so a run can be played again.
using SeedSource = std::function<QByteArray()>;
QByteArray systemSeed();

// SHA-256 of the seed.
QByteArray seedCommitment(const QByteArray& seed);
// The deck both sides deal from: a Fisher-Yates shuffle whose numbers come from
// SHA-256 of both seeds and a block counter, drawn without bias.
ShuffledDeck deckFromSeeds(const QByteArray& hostSeed, const QByteArray& clientSeed);

}  // namespace corvale::network
