#pragma once
// The character's placement file: where body, head, face and table object go,
// and which animations the character plays and how. A plain text file read
// line by line; lines starting with '*' are comments, every other line has a
// fixed meaning by its number (1, 2, ...). Missing lines count as empty.

#include <QString>
#include <QStringList>
#include <optional>

namespace corvale::records {

// Parameters of one body or win/lose animation.
struct AnimationParams {
    int ticksPerFrame = 1;  // body changes come every this many ticks (never 0)
    int chance = 2;         // 1 in this many idle body changes starts the body animation
    int cycles = 2;         // how many times the frames are run through
    bool randomOrder = false;
    bool upDown = false;  // forwards, then back to the first frame
    int soundFirst = 0;   // frames soundFirst..soundLast play the animation's wave
    int soundLast = 0;
    int soundLimit = 0;  // play the wave at most this many times in a row (0 = no limit)
};

struct Placement {
    int bodyTop = 0;
    int headLeft = 0;
    int headTop = 0;
    int faceOffsetX = 0;  // 1 or more: only the face moves while talking
    int faceOffsetY = 0;
    bool bidir = false;  // a head sweep returns to the first head
    bool objectOn = false;
    bool objectAnimate = false;
    int objectLeft = 0;
    int roomShift = 0;  // lift of body and head over a room whose corner is not black
    int objectLift = 0;
    bool wide = false;
    int bodyAnimationChance = 2;  // line 13 as read (0 = never start a body animation)
    AnimationParams body;
    AnimationParams winLose;
    bool aniOnComputerWin = false;
    bool aniOnHumanWin = false;
    QString effectWave;   // card-sound buffer 2
    QString winLoseWave;  // card-sound buffer 4

    bool faceOnly() const { return faceOffsetX >= 1; }
};

inline constexpr int placementMaxLines = 70;

// The numbered lines of a placement file's text: comments dropped, at most
// 70 lines, line ends (LF or CRLF) removed.
QStringList placementLines(const QString& text);

// Reads the placement from its text.
Placement parsePlacement(const QString& text);

// 70 numbered lines and their comments stay far below 64 KiB; a placement
// file is never read further.
inline constexpr qint64 maxPlacementFileBytes = 64 * 1024;

// Reads the placement file; nothing when it cannot be opened.
std::optional<Placement> readPlacementFile(const QString& path);

// The placement file of character n below the installation directory:
// "P<n>/Pos/P<n>TPlace.txt".
QString placementFileRelative(int characterNumber);

// Helpers with the file's reading rules, shared with the talk files' users.
// The leading decimal number of the text (blanks skipped, rounded; none = 0).
int leadingNumber(const QString& text);

}  // namespace corvale::records
