// What the keys stand for at the table, and the names screen readers say.
#include <gtest/gtest.h>

#include "table/cardNames.h"
#include "table/tableKeys.h"

using namespace corvale::table;

// The numbers follow from these expectations: suits come in blocks of 13 with the ace low, clubs 1
// to 13, diamonds 14 to 26, spades 27 to 39 and hearts 40 to 52. So 36 is 36 - 26 = 10, the ten of
// spades.
TEST(CardNames, CardsAndPiles) {
    EXPECT_EQ(cardName(7), "Seven of clubs");
    EXPECT_EQ(cardName(14), "Ace of diamonds");
    EXPECT_EQ(cardName(36), "Ten of spades");
    EXPECT_EQ(cardName(52), "King of hearts");
    for (int n : {0, -1, 53}) EXPECT_EQ(cardName(n), "face down") << n;
    // In the pile names, a top card of 0 reads "empty", a count of 1 takes the singular "card",
    // and a count of -1 drops the stock clause. The card name is lowercased inside the sentence;
    // 50 is 50 - 39 = 11, the jack of hearts.
    EXPECT_EQ(discardPileName(7, 31), "Discard pile, seven of clubs on top; 31 cards in stock");
    EXPECT_EQ(discardPileName(0, 1), "Discard pile, empty; 1 card in stock");
    EXPECT_EQ(discardPileName(50, -1), "Discard pile, jack of hearts on top");
    EXPECT_EQ(stockPileName(2), "Stock pile, face down; 2 cards in stock");
    EXPECT_EQ(stockPileName(-1), "Stock pile, face down");
}

// Each case maps a key and its modifiers to a command. pick is non-zero only for digits: 1 to 9
// give 1 to 9 and 0 gives 10. Shift changes nothing for S but turns Return into pressRight. The
// keypad modifier still yields a pick or a press, while Control or Alt combinations map to none.
TEST(TableKeys, WhatEachKeyStandsFor) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        KeyCommand command;
        int pick;
    };
    const Case cases[] = {
        {Qt::Key_S, Qt::NoModifier, KeyCommand::stock, 0},
        {Qt::Key_S, Qt::ShiftModifier, KeyCommand::stock, 0},
        {Qt::Key_D, Qt::NoModifier, KeyCommand::discard, 0},
        {Qt::Key_P, Qt::NoModifier, KeyCommand::pass, 0},
        {Qt::Key_K, Qt::NoModifier, KeyCommand::knock, 0},
        {Qt::Key_N, Qt::NoModifier, KeyCommand::newHand, 0},
        {Qt::Key_R, Qt::NoModifier, KeyCommand::review, 0},
        {Qt::Key_1, Qt::NoModifier, KeyCommand::pick, 1},
        {Qt::Key_9, Qt::KeypadModifier, KeyCommand::pick, 9},
        {Qt::Key_0, Qt::NoModifier, KeyCommand::pick, 10},
        {Qt::Key_Space, Qt::NoModifier, KeyCommand::press, 0},
        {Qt::Key_Return, Qt::NoModifier, KeyCommand::press, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, KeyCommand::press, 0},
        {Qt::Key_Return, Qt::ShiftModifier, KeyCommand::pressRight, 0},
        {Qt::Key_Menu, Qt::NoModifier, KeyCommand::pressRight, 0},
        {Qt::Key_Tab, Qt::NoModifier, KeyCommand::next, 0},
        {Qt::Key_Backtab, Qt::ShiftModifier, KeyCommand::previous, 0},
        {Qt::Key_Left, Qt::NoModifier, KeyCommand::left, 0},
        {Qt::Key_Up, Qt::NoModifier, KeyCommand::up, 0},
        {Qt::Key_Escape, Qt::NoModifier, KeyCommand::cancel, 0},
        {Qt::Key_F1, Qt::NoModifier, KeyCommand::help, 0},
        {Qt::Key_F6, Qt::NoModifier, KeyCommand::switchWindow, 0},
        // The hint keeps H; shortcuts of the desktop are left alone.
        {Qt::Key_H, Qt::NoModifier, KeyCommand::none, 0},
        {Qt::Key_S, Qt::ControlModifier, KeyCommand::none, 0},
        {Qt::Key_Tab, Qt::AltModifier, KeyCommand::none, 0},
    };
    // std::hex prints a failing key code in hex, the form Qt::Key values are usually read in.
    for (const Case& c : cases) {
        const KeyAction a = keyActionFor(c.key, c.mods);
        EXPECT_EQ(a.command, c.command) << std::hex << c.key;
        EXPECT_EQ(a.pick, c.pick) << std::hex << c.key;
    }
}

// Only substrings are checked, so the summary may word things freely around each phrase, but every
// phrase must appear exactly as written here.
TEST(TableKeys, TheSummaryNamesEveryDirectKey) {
    const QString s = tableKeysSummary();
    for (const char* k : {"S draws", "D takes", "P passes", "K knocks", "N deals", "R shows",
                          "1 to 9 and 0", "Esc", "F1", "Shift+Enter"})
        EXPECT_TRUE(s.contains(QLatin1String(k))) << k;
}
