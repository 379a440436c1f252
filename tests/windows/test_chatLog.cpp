// The conversation log: what a received chat text becomes, newest first, and
// the bounds that keep a peer from growing it without end.
#include <gtest/gtest.h>

#include "network/chatLog.h"

namespace corvale::network {
namespace {

TEST(ChatLog, ClosingLineEndsBecomeOneCrLf) {
    struct Case {
        std::string received;
        std::string shown;
    };
    const Case cases[] = {
        {"Hello\r\n", "Hello\r\n"},
        {"Hello", "Hello\r\n"},
        {"Hello\n\r\n", "Hello\r\n"},            // LF CR LF: all three go
        {"Hello\r\nOK\r\n", "Hello\r\nOK\r\n"},  // a short second line keeps its characters
        {"Hello\r\nA", "Hello\r\nA\r\n"},
        {"", "\r\n"},
        {"x\r\n\r\n\r\n", "x\r\r\n"},  // no more than five characters are looked at
    };
    for (const Case& c : cases) {
        ChatLog log;
        log.received(c.received);
        EXPECT_EQ(log.text(), c.shown) << c.received;
    }
}

TEST(ChatLog, NewestMessageFirst) {
    ChatLog log;
    log.received("Ready\r\n");
    log.received("Hello\r\n");
    EXPECT_EQ(log.text(), "Hello\r\nReady\r\n");
    EXPECT_EQ(log.messages(), 2u);
    log.clear();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(log.text(), "");
}

TEST(ChatLog, LongMessageIsCutWithAMark) {
    ChatLog log;
    const std::string huge(10000, 'a');
    log.received(huge + "\r\n");
    const std::string expected = std::string(ChatLog::maxMessageLength, 'a') + ChatLog::cutMark;
    EXPECT_EQ(log.text(), expected + "\r\n");
    // A message of exactly the limit is kept whole, without the mark.
    ChatLog exact;
    exact.received(std::string(ChatLog::maxMessageLength, 'b'));
    EXPECT_EQ(exact.text(), std::string(ChatLog::maxMessageLength, 'b') + "\r\n");
}

TEST(ChatLog, CutCountsCharactersNotBytes) {
    // "é" is two bytes in UTF-8: the cut never splits a character.
    std::string text;
    for (std::size_t i = 0; i < ChatLog::maxMessageLength + 5; ++i) text += "\xC3\xA9";
    const std::string tidy = ChatLog::tidy(text);
    ASSERT_EQ(tidy.size(), ChatLog::maxMessageLength * 2 + ChatLog::cutMark.size());
    EXPECT_EQ(tidy.substr(tidy.size() - ChatLog::cutMark.size()), ChatLog::cutMark);
}

TEST(ChatLog, KeepsOnlyTheNewestMessages) {
    ChatLog log;
    for (std::size_t i = 0; i < ChatLog::maxMessages + 20; ++i) log.received(std::to_string(i));
    EXPECT_EQ(log.messages(), ChatLog::maxMessages);
    const std::string newest = std::to_string(ChatLog::maxMessages + 19) + "\r\n";
    EXPECT_EQ(log.text().substr(0, newest.size()), newest);
    // The oldest kept is number 20; 19 and older are gone.
    EXPECT_NE(log.text().find("\r\n20\r\n"), std::string::npos);
    EXPECT_EQ(log.text().find("\r\n19\r\n"), std::string::npos);
}

}  // namespace
}  // namespace corvale::network
