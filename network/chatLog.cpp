#include "network/chatLog.h"

namespace corvale::network {
namespace {

bool continuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte offset of the end of the first `n` UTF-8 characters (the whole text
// when it has no more).
std::size_t characterPrefix(const std::string& text, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continuationByte(static_cast<unsigned char>(text[i]))) continue;
        if (count == n) return i;
        ++count;
    }
    return text.size();
}

}  // namespace

std::string ChatLog::tidy(const std::string& text) {
    std::string out = text;
    const std::size_t keep = characterPrefix(out, maxMessageLength);
    const bool cut = keep < out.size();
    if (cut) out.resize(keep);
    // The line ends that close the text: no more than the last five characters.
    std::size_t looked = 0;
    while (!out.empty() && looked < 5 && (out.back() == '\r' || out.back() == '\n')) {
        out.pop_back();
        ++looked;
    }
    if (cut) out += cutMark;
    return out;
}

void ChatLog::received(const std::string& text) {
    entries_.push_front(tidy(text) + "\r\n");
    if (entries_.size() > maxMessages) entries_.resize(maxMessages);
    rebuild();
}

void ChatLog::clear() {
    entries_.clear();
    text_.clear();
}

void ChatLog::rebuild() {
    std::size_t size = 0;
    for (const std::string& e : entries_) size += e.size();
    text_.clear();
    text_.reserve(size);
    for (const std::string& e : entries_) text_ += e;
}

}  // namespace corvale::network
