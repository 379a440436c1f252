#pragma once
// The message frame on both connections. A message is a 20-character name,
// padded with spaces, followed by its payload. On the wire every message is
// preceded by its length as 4 bytes, most significant first, so each one
// reaches the peer's dispatcher whole and alone (chat text may hold line ends).
//
// Plain C++: the transport feeds the bytes it reads, the fuzzer does the same.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace corvale::network {

inline constexpr std::size_t nameWidth = 20;
inline constexpr std::size_t lengthBytes = 4;
// The longest message we accept; every message of the game is far shorter.
inline constexpr std::size_t maxMessageLength = 64 * 1024;

// A received or composed message. Game text is Latin-1, chat text UTF-8; both
// travel as the bytes given here.
struct Message {
    std::string name;
    std::string payload;
    bool operator==(const Message&) const = default;
};

// The message text: the name padded to 20 characters, then the payload.
std::string messageText(std::string_view name, std::string_view payload);
// The message text with its 4-byte length in front, ready to write.
std::string frameEncode(std::string_view name, std::string_view payload);
// Splits a message text: the name is the first 20 characters without leading
// and trailing spaces, the payload everything after them.
Message messageSplit(std::string_view text);

enum class FrameError {
    none,
    tooLong,   // the length announces more than maxMessageLength
    tooShort,  // the length cannot even hold the name
    badName,   // the name holds characters that are not printable
};

// What the peer did wrong, for the message shown when its connection closes.
const char* frameErrorText(FrameError error);

// Collects bytes of one connection and cuts them into messages. After an
// error it takes nothing more: the connection is to be closed. Never holds
// more than one incomplete frame (at most lengthBytes + maxMessageLength
// bytes) plus the messages cut from the last feed.
class FrameReader {
  public:
    // Appends received bytes and cuts every complete message out of them.
    // Returns false once the stream is broken.
    bool feed(const char* data, std::size_t size);
    bool feed(std::string_view bytes) { return feed(bytes.data(), bytes.size()); }
    // Complete messages in the order they arrived.
    bool hasMessage() const { return !ready_.empty(); }
    Message takeMessage();
    FrameError error() const { return error_; }
    // Bytes of the incomplete frame waiting for the rest.
    std::size_t pendingBytes() const { return pending_.size(); }
    // True while part of a frame has arrived and the rest is missing.
    bool midFrame() const { return !pending_.empty(); }
    void reset();

  private:
    std::string pending_;
    std::deque<Message> ready_;
    FrameError error_ = FrameError::none;
};

}  // namespace corvale::network
