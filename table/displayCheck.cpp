/*
 * Refuses to start on a display of 15 bits per pixel or less. displayColorMessage builds the
 * wording, and displayColorCheck feeds it the primary screen's depth and width and shows the
 * result.
 */
#include "table/displayCheck.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace corvale::table {

QString displayColorMessage(int bitsPerPixel, int screenWidth) {
    // 16 bits or more needs no message, and the empty string tells the caller to go on.
    if (bitsPerPixel > 15) return QString();
    const QString title = QStringLiteral("Corvale");
    const QString br = QStringLiteral("\n\n");
    // A screen exactly 800 pixels wide gets the wording that also names the 800 x 600 screen area;
    // any other width gets the palette-only wording.
    if (screenWidth != 800) {
        return QStringLiteral(
                   "Sorry, the current Windows color pallete is set to 256 colors or less. ") +
               br + title +
               QStringLiteral(
                   " requires at least a High Color pallette (16 bit color or better). ") +
               br +
               QStringLiteral(
                   "Please change the Windows color pallete to High Color (16 bit) through the "
                   "windows "
                   "Display properties, Color settings.") +
               br + br;
    }
    return QStringLiteral(
               "Sorry, your video card is not set to 16 bit color with a screen area of 800 x "
               "600. ") +
           br + title +
           QStringLiteral(
               " requires at least a High Color pallette (16 bit color or better) in the 800 x 600 "
               "screen "
               "mode. ") +
           br +
           QStringLiteral(
               "Please change the Windows color pallete to High Color (16 bit) with a screen area "
               "size of "
               "800 x 600 or larger.  ") +
           br + QStringLiteral("If this is not possible, your computer can not successfully run ") +
           title + QStringLiteral(" with your current hardware.") + br;
}

bool displayColorCheck(QWidget* parent) {
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen nothing can be measured, so the game is allowed to run.
    if (!s) return true;
    const QString text = displayColorMessage(s->depth(), s->size().width());
    if (text.isEmpty()) return true;
    QMessageBox::critical(parent, QStringLiteral("Corvale"), text);
    return false;
}

}  // namespace corvale::table
