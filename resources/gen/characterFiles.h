#pragma once

#include <QList>
#include <QString>

#include "resources/characters.h"

namespace corvale::gen {

// Group files, profiles, talk files, placement files and the advertiser file,
// under the installation layout in assetDir. (Voices are spoken by a later
// step from the lists of corvale-voicelist.)
bool writeCharacterFiles(const QList<Character>& characters, const QString& assetDir);

}  // namespace corvale::gen
