/*
 * Builds and cuts the length-prefixed message frames. messageText pads or truncates the name to
 * nameWidth characters and appends the payload; frameEncode puts the text's length in front as
 * four big-endian bytes. FrameReader::feed gathers bytes into pending_ until one whole frame is
 * there, checks its length and name, splits it with messageSplit and queues it in ready_, and
 * takeMessage hands queued messages out in arrival order. An error stays set until reset() clears
 * it.
 */
#include "protocol/frame.h"

#include <algorithm>

namespace corvale::network {

std::string messageText(std::string_view name, std::string_view payload) {
    // A longer name is cut to nameWidth and a shorter one is padded with spaces, so the payload
    // always starts at offset 20.
    std::string text(name.substr(0, nameWidth));
    text.append(nameWidth - text.size(), ' ');
    text.append(payload);
    return text;
}

std::string frameEncode(std::string_view name, std::string_view payload) {
    const std::string text = messageText(name, payload);
    // The length counts the name and the payload but not the four length bytes; for example, a
    // 5-byte payload gives 25, sent as 00 00 00 19.
    const auto length = static_cast<std::uint32_t>(text.size());
    std::string frame;
    frame.reserve(lengthBytes + text.size());
    frame.push_back(static_cast<char>((length >> 24) & 0xFF));
    frame.push_back(static_cast<char>((length >> 16) & 0xFF));
    frame.push_back(static_cast<char>((length >> 8) & 0xFF));
    frame.push_back(static_cast<char>(length & 0xFF));
    frame += text;
    return frame;
}

Message messageSplit(std::string_view text) {
    // A text shorter than nameWidth is all name with an empty payload; a name of only spaces
    // becomes empty.
    std::string_view name = text.substr(0, std::min(text.size(), nameWidth));
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos)
        name = {};
    else
        name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    Message m;
    m.name = std::string(name);
    if (text.size() > nameWidth) m.payload = std::string(text.substr(nameWidth));
    return m;
}

const char* frameErrorText(FrameError error) {
    switch (error) {
        case FrameError::none:
            return "";
        case FrameError::tooLong:
            return "announced a message longer than 64 KiB";
        case FrameError::tooShort:
            return "announced a message too short to hold its name";
        case FrameError::badName:
            return "sent a message whose name is not readable text";
    }
    return "";
}

namespace {
bool printableName(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7F;
    });
}
}  // namespace

bool FrameReader::feed(const char* data, std::size_t size) {
    // After an error, every feed is refused until reset().
    if (error_ != FrameError::none) return false;
    while (size > 0) {
        // The length first, then exactly that many bytes: pending_ never holds
        // more than one frame.
        std::size_t want = lengthBytes;
        // Until the four length bytes are held, only they are asked for; after that, want covers
        // the whole frame.
        if (pending_.size() >= lengthBytes) {
            const auto* b = reinterpret_cast<const unsigned char*>(pending_.data());
            const std::uint32_t length = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                         (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
            want = lengthBytes + length;
        }
        // Takes no more than the current frame still needs, so bytes of the next frame stay in
        // data for the next round of the loop.
        const std::size_t take = std::min(size, want - pending_.size());
        pending_.append(data, take);
        data += take;
        size -= take;
        // The input ran out mid-frame; pending_ keeps the partial bytes for the next feed.
        if (pending_.size() < want) break;
        // Only the length has arrived, and it is checked before any of the text is buffered. For
        // example, a length of 10 is below nameWidth and fails as tooShort, while 70000 exceeds
        // 65536 and fails as tooLong.
        if (want == lengthBytes) {
            const auto* b = reinterpret_cast<const unsigned char*>(pending_.data());
            const std::uint32_t length = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) |
                                         (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
            if (length > maxMessageLength) error_ = FrameError::tooLong;
            if (length < nameWidth) error_ = FrameError::tooShort;
            if (error_ != FrameError::none) {
                pending_.clear();
                return false;
            }
            continue;
        }
        const std::string_view text = std::string_view(pending_).substr(lengthBytes);
        // Only the name must be printable ASCII; the payload may hold any bytes, such as UTF-8
        // chat or Latin-1 game text.
        if (!printableName(text.substr(0, nameWidth))) {
            error_ = FrameError::badName;
            pending_.clear();
            return false;
        }
        ready_.push_back(messageSplit(text));
        pending_.clear();
    }
    return true;
}

Message FrameReader::takeMessage() {
    // With nothing queued, an empty Message comes back that looks like a message with empty name
    // and payload, so callers check hasMessage first.
    if (ready_.empty()) return {};
    Message m = std::move(ready_.front());
    ready_.pop_front();
    return m;
}

void FrameReader::reset() {
    pending_.clear();
    ready_.clear();
    error_ = FrameError::none;
}

}  // namespace corvale::network
