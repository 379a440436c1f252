#pragma once

#include <QString>

namespace corvale::gen {

// Rooms: Croom<r>.jpg table backgrounds (801 x 640) and CRoom<r>T.bmp thumbnails.
bool writeRooms(const QString& assetDir, const QString& sheetDir);

// The smaller pictures (traffic light, dialog icons, speech bubble, intro,
// logo, window icons, pointer) and the advertising text.
bool writeExtras(const QString& assetDir);
// The program's icon at every size of the desktop icon theme, as
// <iconDir>/hicolor/<n>x<n>/apps/corvale.png.
bool writeThemeIcons(const QString& iconDir);

// Corvale.hlp and help/<topic>.html from the help document.
bool writeHelp(const QString& source, const QString& assetDir);

}  // namespace corvale::gen
