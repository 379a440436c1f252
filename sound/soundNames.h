#pragma once
// Which file a sound number plays: interface sounds below 200 live in the
// wave folder of the installation, numbers from 200 on are the opponent's
// recorded voices in its Voice folder.

#include <QString>

namespace corvale::sound {

inline constexpr int soundFailed = 9999;  // what soundPlay reports when nothing started

// The interface sound's file name ("buttonClick.wav" for 1), or empty.
QString interfaceSoundFile(int number);

// The voice file of number 200 and up for character n: the base name of the
// hundreds, the remark line, ".wav", its first two letters replaced by "P<n>"
// (1201 of character 12 -> "P12eeting1.wav"). Empty when there is none.
QString voiceFileName(int number, int characterNumber);

// The file relative to the installation directory ("wave/Inmsg.wav",
// "P5/Voice/P5ock3.wav"), or empty when the number has no file.
QString soundFileRelative(int number, int characterNumber);

inline bool isVoice(int number) {
    return number >= 200;
}

// The card-sound player's fixed buffers.
inline constexpr int cardBufferMove = 1;
inline constexpr int cardBufferEffect = 2;
inline constexpr int cardBufferSelect = 3;
inline constexpr int cardBufferWinLose = 4;

}  // namespace corvale::sound
