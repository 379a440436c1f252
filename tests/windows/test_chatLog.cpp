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

TEST(ChatLog, BytesThatAreNotUtf8AreCutAndReplacedOnce) {
    // 65,000 continuation bytes: no character at all to a counter of lead
    // bytes, 65,000 replacement characters to the decoder. Either way the
    // entry is cut to the limit.
    const std::string flood(65000, '\x80');
    const std::string tidy = ChatLog::tidy(flood);
    const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
    std::string expected;
    for (std::size_t i = 0; i < ChatLog::maxMessageLength; ++i) expected += replacement;
    EXPECT_EQ(tidy, expected + ChatLog::cutMark);
    // Mixed: a bad byte inside good text becomes one replacement character.
    EXPECT_EQ(ChatLog::tidy("ok \xC3 \xFF done\r\n"),
              "ok " + replacement + " " + replacement + " done");
    // However many bad messages arrive, the log holds at most maxMessages
    // cut entries.
    ChatLog log;
    for (std::size_t i = 0; i < ChatLog::maxMessages + 5; ++i) log.received(flood);
    EXPECT_EQ(log.messages(), ChatLog::maxMessages);
    EXPECT_EQ(log.text().size(), ChatLog::maxMessages * (tidy.size() + 2));
}

TEST(ChatLog, ChangesTellAViewWhatToAddAndDrop) {
    ChatLog log;
    ChatLog::Change c = log.received("first");
    EXPECT_EQ(c.added, "first\r\n");
    EXPECT_FALSE(c.dropped.has_value());
    for (std::size_t i = 1; i < ChatLog::maxMessages; ++i) log.received("m");
    c = log.received("last\r\n");
    EXPECT_EQ(c.added, "last\r\n");
    ASSERT_TRUE(c.dropped.has_value());
    EXPECT_EQ(*c.dropped, "first\r\n");
    c = log.notice("The chat connection was closed");
    EXPECT_EQ(log.text().substr(0, c.added.size()), "The chat connection was closed\r\n");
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
