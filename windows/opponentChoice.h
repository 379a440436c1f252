#pragma once
// The opponent window's rules that need no widget: character numbers, paging
// through the installed groups, the day buttons and the window's texts.

#include <QList>
#include <QString>
#include <array>

namespace corvale::records {

inline constexpr int traitCount = 5;  // Intelligence, Intuition, Luck, Boldness, Recall
using TraitValues = std::array<int, traitCount>;

// Character number of slot s (0-3) of group g.
int characterNumberOf(int group, int slot);

// "+" / "-": the new position in the list of installed groups (1-based) and
// whether the end of the list was reached (the notice about more groups).
struct GroupStep {
    int position = 1;
    bool endOfList = false;
};
GroupStep groupStep(int position, int groupCount, bool forward);

// The day buttons: every trait of the loaded values plus the offset (+1 Good
// Day, 0 Average Day, -1 Bad Hair Day), kept within 1..10.
TraitValues dayTraits(const TraitValues& base, int offset);

// Width of a trait bar: the panel width split in ten whole-pixel units.
int traitBarWidth(int panelWidth, int value);

// " - Universal" after the name of a universal character.
QString characterButtonCaption(const QString& name, bool universal);

// Window texts.
QString opponentWindowCaption(int group);
QString groupCountCaption(int groupCount);
QString chooseInfoText(bool proxyMode);
QString chooseQuestion(const QString& name, bool proxyMode);
QString notInstalledMessage(int group);
QString moreGroupsNotice();
QString groupMissingNotice(int group);

// Where the profile panel goes: the upper row (slots 0, 1) at the slot panel's
// top, the lower row so that both bottoms line up.
int profilePanelTop(int slot, int slotTop, int slotHeight, int profileHeight);

}  // namespace corvale::records
