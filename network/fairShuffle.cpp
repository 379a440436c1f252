#include "network/fairShuffle.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <numeric>

namespace corvale::network {

QByteArray systemSeed() {
    QByteArray seed(shuffleSeedBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(seed.data()),
                                          shuffleSeedBytes / 4);
    return seed;
}

QByteArray seedCommitment(const QByteArray& seed) {
    return QCryptographicHash::hash(seed, QCryptographicHash::Sha256);
}

namespace {
// 32-bit numbers from SHA-256("Corvale deck" | host seed | client seed | n)
// for n = 0, 1, ...: eight numbers per block.
class SeedStream {
  public:
    SeedStream(const QByteArray& hostSeed, const QByteArray& clientSeed)
        : key_(QByteArrayLiteral("Corvale deck") + hostSeed + clientSeed) {}
    quint32 next() {
        if (used_ == 8) {
            QByteArray input = key_;
            for (int shift = 24; shift >= 0; shift -= 8)
                input.append(static_cast<char>((block_ >> shift) & 0xFF));
            ++block_;
            blockBytes_ = QCryptographicHash::hash(input, QCryptographicHash::Sha256);
            used_ = 0;
        }
        const auto* b = reinterpret_cast<const unsigned char*>(blockBytes_.constData()) + 4 * used_;
        ++used_;
        return (quint32{b[0]} << 24) | (quint32{b[1]} << 16) | (quint32{b[2]} << 8) | b[3];
    }
    // A whole number 0 .. n - 1, every one equally likely: numbers from the
    // top of the range that would favour the low values are drawn again.
    quint32 below(quint32 n) {
        const quint32 limit = 0xFFFFFFFFu - (0xFFFFFFFFu % n);
        quint32 x = next();
        while (x >= limit) x = next();
        return x % n;
    }

  private:
    QByteArray key_;
    QByteArray blockBytes_;
    quint32 block_ = 0;
    int used_ = 8;
};
}  // namespace

ShuffledDeck deckFromSeeds(const QByteArray& hostSeed, const QByteArray& clientSeed) {
    ShuffledDeck deck{};
    std::iota(deck.begin(), deck.end(), 1);
    SeedStream stream(hostSeed, clientSeed);
    for (quint32 i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[stream.below(i + 1)]);
    return deck;
}

}  // namespace corvale::network
