// What the "?" button explains: a short text for every control of the table
// and for the pictures on it.
#pragma once

#include <QString>

class QWidget;

namespace corvale::table {

// Gives every named control of `table` its explanation.
void applyWhatsThis(QWidget* table);
// The explanation of a picture on the table (by its control name), or "".
QString whatsThisForItem(const QString& name);

}  // namespace corvale::table
