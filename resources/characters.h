#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <map>

namespace corvale::gen {

// The remark categories: talk file base name and the base name of its voices.
struct TalkCategory {
    const char* file;   // talk file "<file><n>.tlk"
    const char* voice;  // voice base name, cut to make the voice file name
    int voiceBase;      // voice number of line 0
};
extern const std::array<TalkCategory, 10> kTalkCategories;

// The looks of a character, used by the picture generator.
struct Look {
    QColor skin;
    QColor hair;
    QColor jacket;
    QColor shirt;
    QColor accent;
    QColor eyes;
    int hairStyle = 0;  // see characterArt.cpp
    bool glasses = false;
    bool beard = false;
    bool moustache = false;
    int neckwear = 0;  // 0 none, 1 tie, 2 bow tie, 3 necklace, 4 scarf, 5 badge
    double build = 1.0;
};

// Everything a character is made of. Text comes from resources/characters/P<n>.txt,
// looks and behaviour flags from the table in characters.cpp.
struct Character {
    int number = 0;
    QString name;
    std::array<int, 5> traits{};  // Intelligence, Intuition, Luck, Boldness, Recall
    bool universal = false;
    // Who plays the character's cards: "rules" (the traits steer the
    // character rules) or "master" (the masters' player, traits scaling it).
    QString player = "rules";
    QString voice;
    int speed = 160;
    int pitch = 50;
    QStringList profile;
    std::map<QString, QStringList> talk;  // talk file base name -> lines

    Look look;
    bool faceOnlyTalk = false;
    bool bidirSweep = false;
    QStringList objects;  // object kinds, empty = none
    bool objectAnimate = false;
    int objectLeft = 0;
    int roomShift = 8;
    int bodyAnimation = 0;     // 0 shuffle, 1 wave, 2 sip, 3 tip hat
    int winLoseAnimation = 0;  // 0 cheer, 1 fist pump, 2 applaud
    bool winLoseOnComputerWin = true;
    bool winLoseOnHumanWin = false;
    QString effectWave;
    QString winLoseWave;
};

// Characters 1..12: groups 1 and 2, and group 3, the Masters.
inline constexpr int characterCount = 12;
inline constexpr int groupCount = 3;

// Reads the character text files of every group from the given folder.
// Returns false (with a message on stderr) when one is malformed.
bool loadCharacters(const QString& sourceDir, QList<Character>& out);

// The voice file of a remark line: "P" + n + (voice base + line + ".wav") without its
// first two characters.
QString voiceFileName(int number, const TalkCategory& category, int line);

}  // namespace corvale::gen
