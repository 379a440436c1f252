/*
 * Widget-free helpers for the opponent window: arithmetic for character numbers, group paging, the
 * day buttons, trait bars and panel placement, plus the window's texts. None of them keep state;
 * the window passes in its current group, slot and values on each call. The file-scope strings are
 * shared by the notices so the paragraph breaks, the web page and the sentence about more groups
 * read the same in each.
 */
#include "windows/opponentChoice.h"

#include <algorithm>

namespace corvale::records {

namespace {
// Paragraph break in the message-box texts, written as two CR LF pairs.
const QString crlf2 = QStringLiteral("\r\n\r\n");
const QString webPage = QStringLiteral("https://www.halvorn.example/corvale");
const QString moreGroups = QStringLiteral(
    "Additional character groups can be downloaded from Halvorn as they become available.");
}  // namespace

// Four slots per group, numbered from 1. Group 1 slot 0 gives 1, group 1 slot 3 gives 4, and group
// 2 slot 0 gives 5.
int characterNumberOf(int group, int slot) {
    return slot + 4 * group - 3;
}

GroupStep groupStep(int position, int groupCount, bool forward) {
    GroupStep step;
    // A group count below 1 is treated as 1, so the position can never drop to 0.
    const int count = std::max(1, groupCount);
    if (forward) {
        step.position = position + 1;
        // Only stepping past the last group sets endOfList. With 3 groups, position 2 moves to 3
        // with no flag, and position 3 stays at 3 with the flag set.
        if (step.position > count) {
            step.position = count;
            step.endOfList = true;
        }
    } else {
        step.position = position - 1;
        // Going back, landing on the first group already counts as the end. Position 2 moves to 1
        // with endOfList set.
        if (step.position <= 1) {
            step.position = 1;
            step.endOfList = true;
        }
    }
    return step;
}

TraitValues dayTraits(const TraitValues& base, int offset) {
    TraitValues out{};
    // Each trait is clamped on its own. A base of 10 with +1 stays 10, and a base of 1 with -1
    // stays 1.
    for (int i = 0; i < traitCount; ++i) out[i] = std::clamp(base[i] + offset, 1, 10);
    return out;
}

int traitBarWidth(int panelWidth, int value) {
    // The panel width is divided before multiplying, so bars grow in whole units. A 95-pixel panel
    // with value 7 gives 9 * 7 = 63, and a full bar of 10 is 90 pixels wide.
    return (panelWidth / 10) * value;
}

QString characterButtonCaption(const QString& name, bool universal) {
    return universal ? name + QStringLiteral(" - Universal") : name;
}

QString opponentWindowCaption(int group) {
    return QStringLiteral("Choose an Opponent from Group ") + QString::number(group);
}

QString groupCountCaption(int groupCount) {
    // Only a count of exactly 1 takes the singular; 0 reads "0 Groups".
    return QString::number(groupCount) +
           (groupCount > 1 ? QStringLiteral(" Groups") : QStringLiteral(" Group"));
}

QString chooseInfoText(bool proxyMode) {
    if (proxyMode)
        return QStringLiteral("Choose one of the players shown to represent your ") +
               QStringLiteral("likeness in the game.  The player choosen will be ") +
               QStringLiteral("Seen by your opponent in your place at the card table.") +
               QStringLiteral("\n\n") +
               QStringLiteral("This player merely holds your place at the table, you ") +
               QStringLiteral("control the game play.");
    return QStringLiteral("Choose an opponent from those shown. ") +
           QStringLiteral("Adjust the opponents characteristics with ") +
           QStringLiteral("the buttons to the left if desired.") + QStringLiteral("\n");
}

QString chooseQuestion(const QString& name, bool proxyMode) {
    return proxyMode
               ? QStringLiteral("Use ") + name + QStringLiteral(" as your proxy during this game?")
               : QStringLiteral("Play Gin with ") + name + QStringLiteral("?");
}

QString notInstalledMessage(int group) {
    const QChar q = u'"';
    QString files;
    // Group 1, and any lower number, names its own pair of files. Every other group puts its
    // number into both file names.
    if (group <= 1)
        files = QStringLiteral("Please download and install the file ") + q +
                QStringLiteral("Gin Char Gp1bcd.exe") + q + QStringLiteral(" or ") + q +
                QStringLiteral("C1bcd.exe") + q + QStringLiteral(".");
    else
        files = QStringLiteral("Please download and install the file ") + q +
                QStringLiteral("Gin Char Gp") + QString::number(group) +
                QStringLiteral("abcd(u).exe") + q + QStringLiteral(" or ") + q +
                QStringLiteral("C") + QString::number(group) + QStringLiteral("abcd(u).exe") + q +
                QStringLiteral(".");
    return QStringLiteral("The character you have selected is not installed. ") + crlf2 + files +
           crlf2 +
           QStringLiteral(
               "The file is available on the Halvorn web site, or you can search for "
               "it by its name.") +
           crlf2 + moreGroups + crlf2 + QStringLiteral("For more information visit ") + webPage +
           QStringLiteral(".") + crlf2;
}

QString moreGroupsNotice() {
    return moreGroups + QStringLiteral("\r\n") + QStringLiteral("Visit ") + webPage +
           QStringLiteral(" for the latest groups.");
}

QString groupMissingNotice(int group) {
    return QStringLiteral("Group ") + QString::number(group) +
           QStringLiteral(" is corrupt or not found.") + QStringLiteral("\r\n") +
           QStringLiteral("Further character groups can be had from ") + webPage +
           QStringLiteral(".");
}

int profilePanelTop(int slot, int slotTop, int slotHeight, int profileHeight) {
    // Slots 0 and 1 share the slot panel's top; slots 2 and 3 align bottoms. With slotTop 100,
    // slotHeight 200 and profileHeight 150, the upper row gets 100 and the lower row gets 150.
    return slot < 2 ? slotTop : slotTop + slotHeight - profileHeight;
}

}  // namespace corvale::records
