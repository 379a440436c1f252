// The start-up check of the display's colour depth.
#pragma once

#include <QString>

class QWidget;

namespace corvale::table {

// The message for a display of 15 bits per pixel or less ("" when the depth
// is enough). `screenWidth` chooses between the two wordings.
QString displayColorMessage(int bitsPerPixel, int screenWidth);

// Runs the check against the primary screen: shows the critical message
// titled with the program's name and returns false when the game cannot run.
bool displayColorCheck(QWidget* parent);

}  // namespace corvale::table
