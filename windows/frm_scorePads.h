#pragma once
// What both score pads share: their rules, placement, the "New" buttons and
// the match record at the 120th game; and how the table opens and closes them.

#include <QSize>
#include <QStringList>
#include <vector>

#include "records/scorePad.h"

class QWidget;

namespace corvale::ui {

// A pad's window: a fixed tool window (not in the taskbar) on dark red that
// deletes itself when closed, with the given caption and size.
void padWindowInit(QWidget* pad, const QString& objectName, const QString& caption,
                   const QSize& size);
// Shows or hides the New buttons of hands, games (match) and matches.
void padNewButtonsShow(QWidget* newHands, QWidget* newMatch, QWidget* newMatches);
// Entries 1..count of a list numbered from 1, as a list numbered from 0.
QStringList padList(const std::vector<QString>& lines, int count);

// The rule values in force.
records::PadRules padRules();
// Bottom right of the screen: 3 pixels from the right edge, 32 above the bottom.
void padPlace(QWidget* pad);
// In a network game the New buttons of hands and games hide between a hand's
// layout confirmation and the next deal; the New button of matches always.
bool padNewHandsAndGamesHidden();
bool padNewMatchesHidden();

// The "New" buttons. Each returns true when the pad is to close.
bool padNewHands(QWidget* pad);
bool padNewMatch(QWidget* pad);
bool padNewMatches(QWidget* pad);

// A full game list (120 games) records the match once, with its notices.
void padRecordMatchIfFull();

// Shows the lines as the table's notice (or a message box without a table).
void padNotice(QWidget* pad, const QStringList& lines);

// The table's hooks: "Score Book" / "Score Pad" open the pad of the scoring
// in force; a game end opens the standard pad (code 1) or loads the
// Hollywood pad unseen (code 2); every other table action closes them.
void scorePadOpen();
void scorePadGameEnd(int code);
void scorePadsClose();

}  // namespace corvale::ui
