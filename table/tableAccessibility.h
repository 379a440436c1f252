// The table for screen readers: every named control, every card and both
// piles get a name and a description through Qt's accessibility interface,
// and the status and wizard lines are announced when they change.
#pragma once

#include <QString>

class QObject;
class QWidget;

namespace corvale::table {

class frm_startUp;

// Registers the accessible interfaces of the table's scene (once per run)
// and names the table's widgets, its layout window and warning dialog.
void tableAccessibilityInstall(frm_startUp& table);

// The name a screen reader says for a table object: the card ("Seven of
// clubs", "face down"), the pile ("Discard pile, seven of clubs on top; 31
// cards in stock") or the control ("Score panel").
QString tableAccessibleName(const QObject* object);
// What the object is for, in a sentence.
QString tableAccessibleDescription(const QObject* object);

// A line of the table that the player should hear now (status, wizard):
// its panel describes it and an alert carries the text.
void tableAnnounce(QWidget* line, const QString& text);

}  // namespace corvale::table
