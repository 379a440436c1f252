#pragma once
// The conversation of a network game: one log, newest message first, held
// while a Host or Join window is open and shown both there and at the table.
// Plain C++; texts are UTF-8. A peer cannot grow it without bound: a message
// longer than maxMessageLength characters is cut (with a visible mark) and
// only the newest maxMessages messages are kept.

#include <cstddef>
#include <deque>
#include <string>

namespace corvale::network {

class ChatLog {
  public:
    static constexpr std::size_t maxMessages = 500;
    static constexpr std::size_t maxMessageLength = 4000;  // characters (code points)
    static inline const std::string cutMark = " [... message cut]";

    // A received "C_Conversation" text: the line ends that close it (at most
    // five characters looked at) are dropped, one CR LF is appended and the
    // result goes in front of the log.
    void received(const std::string& text);
    // Everything, newest first, as one text.
    const std::string& text() const { return text_; }
    std::size_t messages() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();

    // The text as received, cut to maxMessageLength characters with the mark,
    // its closing line ends dropped (at most five characters looked at).
    static std::string tidy(const std::string& text);

  private:
    void rebuild();
    std::deque<std::string> entries_;  // newest first, each ending in CR LF
    std::string text_;
};

}  // namespace corvale::network
