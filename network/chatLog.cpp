#include "network/chatLog.h"

#include <QString>
#include <algorithm>

namespace corvale::network {

std::string ChatLog::tidy(const std::string& text) {
    // Only the bytes that can show are read; the decoder turns every byte
    // that is not UTF-8 into a replacement character.
    const std::size_t readBytes = std::min(text.size(), maxMessageBytes);
    QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(readBytes));
    // Cut after maxMessageLength characters, never inside a surrogate pair.
    qsizetype keep = 0;
    std::size_t characters = 0;
    while (keep < decoded.size() && characters < maxMessageLength) {
        keep += decoded.at(keep).isHighSurrogate() && keep + 1 < decoded.size() ? 2 : 1;
        ++characters;
    }
    const bool cut = keep < decoded.size() || readBytes < text.size();
    decoded.truncate(keep);
    // The line ends that close the text: no more than the last five characters.
    int looked = 0;
    while (!decoded.isEmpty() && looked < 5 &&
           (decoded.back() == u'\r' || decoded.back() == u'\n')) {
        decoded.chop(1);
        ++looked;
    }
    std::string out = decoded.toStdString();
    if (cut) out += cutMark;
    return out;
}

ChatLog::Change ChatLog::received(const std::string& text) {
    return add(tidy(text) + "\r\n");
}

ChatLog::Change ChatLog::notice(const std::string& utf8Text) {
    return add(utf8Text + "\r\n");
}

ChatLog::Change ChatLog::add(std::string entry) {
    Change change;
    change.added = entry;
    entries_.push_front(std::move(entry));
    if (entries_.size() > maxMessages) {
        change.dropped = std::move(entries_.back());
        entries_.pop_back();
    }
    // The whole text is made again only when someone asks for it.
    textStale_ = true;
    return change;
}

const std::string& ChatLog::text() const {
    if (textStale_) {
        std::size_t size = 0;
        for (const std::string& e : entries_) size += e.size();
        text_.clear();
        text_.reserve(size);
        for (const std::string& e : entries_) text_ += e;
        textStale_ = false;
    }
    return text_;
}

void ChatLog::clear() {
    entries_.clear();
    text_.clear();
    textStale_ = false;
}

}  // namespace corvale::network
