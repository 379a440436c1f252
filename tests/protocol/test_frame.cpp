// The frame on the wire: whole messages however the bytes arrive, and a
// clean refusal of frames that break the rules.

#include <gtest/gtest.h>

#include "protocol/frame.h"

namespace corvale::network {
namespace {

// Writes the four-byte length header by hand, most significant byte first, so tests can build
// prefixes that frameEncode would never produce, such as zero or 0xFFFFFFFF. For example, 26 gives
// the bytes 0, 0, 0, 26.
std::string lengthPrefix(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xFF),
            static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)};
}

// Feeds the stream in slices of `piece` bytes, where substr shortens the last slice. After each
// slice it drains every message the reader has finished, because one slice can complete several
// frames.
std::vector<Message> feedAll(FrameReader& r, std::string_view bytes, std::size_t piece) {
    std::vector<Message> out;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        r.feed(bytes.substr(at, piece));
        while (r.hasMessage()) out.push_back(r.takeMessage());
    }
    return out;
}

// "C_GameStart" has 11 characters and is padded with 9 spaces to the 20-character name field. With
// the 6 payload characters that makes 26, which is the value the prefix carries. The prefix counts
// the message text only, not its own four bytes.
TEST(Frame, NamePaddedToTwentyAndRecovered) {
    EXPECT_EQ(messageText("C_GameStart", "00 Al^"), "C_GameStart         00 Al^");
    const std::string frame = frameEncode("C_GameStart", "00 Al^");
    EXPECT_EQ(frame.substr(0, 4), lengthPrefix(26));
    // The split happens at the fixed 20-character boundary. So in the case below, "
    // C_PickupChoice" plus four spaces fills the name field, and "   2" is left as the payload.
    const Message m = messageSplit(frame.substr(4));
    EXPECT_EQ(m.name, "C_GameStart");
    EXPECT_EQ(m.payload, "00 Al^");
    // An empty payload is a 20-character message and an empty payload back.
    EXPECT_EQ(messageText("C_PassNotice", "").size(), 20u);
    EXPECT_EQ(messageSplit(messageText("C_PassNotice", "")).payload, "");
    // Spaces around the name go; spaces of the payload stay.
    EXPECT_EQ(messageSplit("  C_PickupChoice       2"), (Message{"C_PickupChoice", "   2"}));
}

TEST(Frame, WholeMessagesWhateverThePieces) {
    const std::string stream = frameEncode("C_Conversation", "line one\r\nline two\r\n") +
                               frameEncode("C_PassNotice", "PassNotice") +
                               frameEncode("C_GameDelay", "");
    // A piece of 1 splits even the four-byte prefix. Pieces of 3 and 7 make frames straddle feeds
    // at uneven points. The whole stream delivers three frames in one feed, which the hasMessage
    // loop must drain.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, stream.size()}) {
        FrameReader r;
        const auto got = feedAll(r, stream, piece);
        ASSERT_EQ(got.size(), 3u) << "piece " << piece;
        EXPECT_EQ(got[0], (Message{"C_Conversation", "line one\r\nline two\r\n"}));
        EXPECT_EQ(got[1], (Message{"C_PassNotice", "PassNotice"}));
        EXPECT_EQ(got[2], (Message{"C_GameDelay", ""}));
        // No bytes are left held once the last frame is taken.
        EXPECT_FALSE(r.midFrame());
    }
}

TEST(Frame, ThreePiecesMakeOneMessage) {
    // The frame is 4 + 20 + 156 = 180 bytes. After the first 60 bytes the prefix is known but the
    // payload is not complete, so no message exists yet while midFrame is true.
    const std::string frame = frameEncode("C_NewShuffle", std::string(156, '1'));
    FrameReader r;
    r.feed(frame.substr(0, 10));
    r.feed(frame.substr(10, 50));
    EXPECT_FALSE(r.hasMessage());
    EXPECT_TRUE(r.midFrame());
    r.feed(frame.substr(60));
    ASSERT_TRUE(r.hasMessage());
    EXPECT_EQ(r.takeMessage().payload, std::string(156, '1'));
    EXPECT_FALSE(r.hasMessage());
}

TEST(Frame, BrokenFramesAreRefused) {
    const std::string name20 = "C_GameStart         ";
    struct Case {
        const char* what;
        std::string bytes;
        FrameError error;
    };
    // The first two cases are refused from the four prefix bytes alone, so the length is judged
    // before any message bytes arrive. A zero length, or a length of 19, cannot hold the
    // 20-character name field.
    const Case cases[] = {
        {"longer than 64 KiB", lengthPrefix(64 * 1024 + 1), FrameError::tooLong},
        {"huge length", lengthPrefix(0xFFFFFFFF), FrameError::tooLong},
        {"zero length", lengthPrefix(0), FrameError::tooShort},
        {"shorter than a name", lengthPrefix(19) + std::string(19, 'A'), FrameError::tooShort},
        {"control character in the name", lengthPrefix(20) + "C_Game\nStart        ",
         FrameError::badName},
        {"8-bit name", lengthPrefix(22) + "C_Gam\xe9Start         xx", FrameError::badName},
        {"NUL in the name", lengthPrefix(20) + std::string(20, '\0'), FrameError::badName},
    };
    for (const Case& c : cases) {
        FrameReader r;
        // feed reports false on the frame that breaks the rules, and error() keeps the reason for
        // it.
        EXPECT_FALSE(r.feed(c.bytes)) << c.what;
        EXPECT_EQ(r.error(), c.error) << c.what;
        EXPECT_FALSE(r.hasMessage()) << c.what;
        EXPECT_NE(std::string(frameErrorText(c.error)), "");
        // Nothing more is taken once broken.
        EXPECT_FALSE(r.feed(frameEncode("C_PassNotice", "PassNotice"))) << c.what;
        EXPECT_FALSE(r.hasMessage()) << c.what;
    }
    // The name is checked before the payload: an 8-bit payload is fine.
    FrameReader ok;
    // The length 22 is the 20-character name plus two payload bytes outside printable ASCII. These
    // are accepted, because only the name's characters are checked.
    EXPECT_TRUE(ok.feed(lengthPrefix(22) + name20 + "\xe9\x01"));
    EXPECT_TRUE(ok.hasMessage());
}

TEST(Frame, MessagesBeforeABrokenFrameStillCount) {
    FrameReader r;
    // 1 << 20 is refused as too long, yet the valid frame before it in the same feed is still
    // delivered, even though feed returns false.
    const std::string bytes = frameEncode("C_PassNotice", "PassNotice") + lengthPrefix(1 << 20);
    EXPECT_FALSE(r.feed(bytes));
    ASSERT_TRUE(r.hasMessage());
    EXPECT_EQ(r.takeMessage().name, "C_PassNotice");
}

TEST(Frame, LargestFrameAndTheMemoryItHolds) {
    // The payload is sized so that the name field plus the payload is exactly maxMessageLength.
    const std::string payload(maxMessageLength - nameWidth, 'x');
    const std::string frame = frameEncode("C_Conversation", payload);
    FrameReader r;
    // A peer that never finishes the frame: at most one frame is held.
    EXPECT_TRUE(r.feed(frame.substr(0, frame.size() - 1)));
    // Even a frame held one byte short of complete keeps the buffer within one prefix plus one
    // maximal message.
    EXPECT_LE(r.pendingBytes(), lengthBytes + maxMessageLength);
    EXPECT_TRUE(r.midFrame());
    EXPECT_TRUE(r.feed(frame.substr(frame.size() - 1)));
    ASSERT_TRUE(r.hasMessage());
    EXPECT_EQ(r.takeMessage().payload.size(), payload.size());
    // Taking the finished message leaves nothing buffered.
    EXPECT_EQ(r.pendingBytes(), 0u);
}

}  // namespace
}  // namespace corvale::network
