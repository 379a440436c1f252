#pragma once
// The conversation of a network game: one log, newest message first, held
// while a Host or Join window is open and shown both there and at the table.
// Texts are UTF-8. A peer cannot grow it without bound: of a message only the
// first maxMessageBytes bytes are read, bytes that are not UTF-8 become
// replacement characters (once, here), a message longer than
// maxMessageLength characters is cut (with a visible mark), and only the
// newest maxMessages messages are kept.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace corvale::network {

class ChatLog {
  public:
    static constexpr std::size_t maxMessages = 500;
    static constexpr std::size_t maxMessageLength = 4000;  // characters (code points)
    // Four bytes is the longest UTF-8 character: more never shows.
    static constexpr std::size_t maxMessageBytes = 4 * maxMessageLength;
    static inline const std::string cutMark = " [... message cut]";

    // What one received message changed, for views that show the log: the
    // entry put in front, and the oldest entry dropped from the end, if any.
    struct Change {
        std::string added;
        std::optional<std::string> dropped;
    };
    // A received "C_Conversation" text: the line ends that close it (at most
    // five characters looked at) are dropped, one CR LF is appended and the
    // result goes in front of the log.
    Change received(const std::string& text);
    // A line of our own (the chat connection closed, and why) in front of the log.
    Change notice(const std::string& utf8Text);
    // Everything, newest first, as one text.
    const std::string& text() const;
    std::size_t messages() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();

    // The text as received, read as UTF-8 (what is not becomes U+FFFD), cut
    // to maxMessageLength characters with the mark, its closing line ends
    // dropped (at most five characters looked at).
    static std::string tidy(const std::string& text);

  private:
    Change add(std::string entry);
    std::deque<std::string> entries_;  // newest first, each ending in CR LF
    mutable std::string text_;         // made when asked for
    mutable bool textStale_ = false;
};

}  // namespace corvale::network
