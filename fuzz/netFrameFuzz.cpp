// libFuzzer target: arbitrary bytes from a peer through the frame reader and
// every payload reader. Nothing may crash, hang or read out of bounds, and a
// broken stream must stay broken.

#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/frame.h"
#include "protocol/protocol.h"

using namespace corvale::network;

namespace {
void readEveryWay(const std::string& payload) {
    (void)parseGameStart(payload);
    (void)parseGameFlags(payload);
    (void)parseGameScores(payload);
    if (auto deck = parseNewShuffle(payload)) {
        // A deck that reads back must compose to the same deck.
        if (parseNewShuffle(composeNewShuffle(*deck).payload) != deck) __builtin_trap();
    }
    (void)parsePickupChoice(payload);
    (void)parseDiscardChoice(payload);
    (void)parseContinueNotice(payload);
    if (auto layout = parseHandPassedCards(payload)) {
        if (composeHandPassedCards(*layout).payload.size() != passedCardsLength) __builtin_trap();
    }
    (void)parseReply(payload);
    (void)lenientNumber(payload);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses how the stream is cut into reads.
    const std::size_t piece = (data[0] % 16) + 1;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    FrameReader reader;
    bool broken = false;
    for (std::size_t at = 0; at < length; at += piece) {
        const std::size_t n = length - at < piece ? length - at : piece;
        const bool intact = reader.feed(bytes + at, n);
        if (broken && intact) __builtin_trap();
        broken = !intact;
        if (reader.pendingBytes() > lengthBytes + maxMessageLength) __builtin_trap();
        while (reader.hasMessage()) {
            const Message m = reader.takeMessage();
            if (m.name.size() > nameWidth) __builtin_trap();
            readEveryWay(m.payload);
        }
    }
    // The payload readers also see the raw bytes, frame or not.
    readEveryWay(std::string(bytes, length));
    return 0;
}
