#pragma once

#include <QString>

namespace corvale::gen {

// Interface sounds and the characters' effect waves, synthesised into
// 22050 Hz 16-bit mono wave files in waveDir.
bool writeSounds(const QString& waveDir);

// Background music bg1.mid .. bg5.mid in waveDir.
bool writeMusic(const QString& waveDir);

}  // namespace corvale::gen
