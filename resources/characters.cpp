/*
 * Loads the game's characters from text files and completes them with fixed looks. loadCharacters
 * reads P1.txt up to P<characterCount>.txt in order. For each file, parseCharacter fills a
 * Character from the header keys and the profile and talk sections, and checks every listed talk
 * category. applyLooks then sets colours, objects, animations and sounds by the character's
 * number. kTalkCategories ties each talk section name to a voice prefix, which voiceFileName turns
 * into a per-character wave file name.
 */
#include "resources/characters.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace corvale::gen {

// Ten talk categories: the first string is the section name each file must contain (read as file
// by parseCharacter), and the second is the prefix voiceFileName uses. parseCharacter checks them
// in this order, so the error names the earliest short section in this list.
const std::array<TalkCategory, 10> kTalkCategories{{
    {"ginTalk", "ginTalk", 200},
    {"knock", "knock", 300},
    {"pass", "Pass", 400},
    {"take", "take", 500},
    {"cWin", "IWon", 600},
    {"hWin", "youWon", 700},
    {"hUnderCut", "youUnder", 800},
    {"delayTalk", "delay", 900},
    {"cUnderCut", "myUnder", 1000},
    {"greetings", "greeting", 1200},
}};

QString voiceFileName(int number, const TalkCategory& category, int line) {
    const QString full = QString::fromLatin1(category.voice) + QString::number(line) + ".wav";
    return "P" + QString::number(number) + full.mid(2);
}

namespace {

// Looks and behaviour of the eight characters of groups 1 and 2.
void applyLooks(Character& c) {
    // Each case replaces the whole look with one aggregate, in order six colours, an int, three
    // flags, an int and a double. It assigns only the other fields it names; the rest keep
    // whatever the Character held before the call.
    Look& l = c.look;
    // Numbers 1 to 11 have their own case; 12, and any other number including 0 or negatives,
    // takes the default look.
    switch (c.number) {
        case 1:  // The Boss: charcoal pinstripe, slicked silver hair, red tie
            l = {QColor(236, 196, 160),
                 QColor(150, 150, 156),
                 QColor(58, 60, 70),
                 QColor(240, 240, 236),
                 QColor(170, 24, 36),
                 QColor(70, 90, 110),
                 0,
                 false,
                 false,
                 false,
                 1,
                 1.1};
            c.objects = {"glass", "lamp"};
            c.objectLeft = 12;
            c.bodyAnimation = 0;
            c.effectWave = "shuffle.wav";
            c.winLoseAnimation = 2;
            c.winLoseWave = "chips.wav";
            break;
        case 2:  // Aunt Mabel: lavender cardigan, grey bun, glasses; talks with her face only
            l = {QColor(246, 214, 190),
                 QColor(206, 206, 212),
                 QColor(150, 120, 180),
                 QColor(250, 246, 236),
                 QColor(240, 240, 250),
                 QColor(90, 120, 160),
                 1,
                 true,
                 false,
                 false,
                 3,
                 0.95};
            // Only cases 2, 7 and 11 set faceOnlyTalk, and only 2, 6 and 11 set objectAnimate; the
            // other characters leave both untouched.
            c.faceOnlyTalk = true;
            c.objects = {"teapot", "cookies", "cup"};
            c.objectAnimate = true;
            c.objectLeft = 206;
            c.bodyAnimation = 2;
            c.effectWave = "sip.wav";
            c.winLoseAnimation = 2;
            c.winLoseWave = "applause.wav";
            // Only cases 2, 6 and 9 set winLoseOnHumanWin.
            c.winLoseOnHumanWin = true;
            break;
        case 3:  // Lucky Lou: green check jacket, fedora
            l = {QColor(226, 180, 140),
                 QColor(60, 40, 30),
                 QColor(40, 120, 70),
                 QColor(250, 230, 120),
                 QColor(200, 60, 40),
                 QColor(80, 60, 40),
                 2,
                 false,
                 false,
                 true,
                 1,
                 1.0};
            c.objects = {"dice", "horseshoe"};
            c.objectLeft = 216;
            c.bodyAnimation = 0;
            c.effectWave = "shuffle.wav";
            c.winLoseAnimation = 0;
            c.winLoseWave = "cheer.wav";
            break;
        case 4:  // Doc Hartley: tweed, bow tie, round glasses, white tufts; no objects
            l = {QColor(240, 206, 176),
                 QColor(236, 236, 232),
                 QColor(140, 104, 70),
                 QColor(236, 236, 246),
                 QColor(120, 30, 60),
                 QColor(70, 100, 80),
                 3,
                 true,
                 false,
                 true,
                 2,
                 0.95};
            // Case 4 assigns neither objects nor objectLeft. Only 4, 8 and 10 set bidirSweep.
            c.bidirSweep = true;
            c.bodyAnimation = 1;
            c.effectWave = "chime.wav";
            c.winLoseAnimation = 2;
            c.winLoseWave = "applause.wav";
            break;
        case 5:  // Captain Rourke: navy coat, white beard, captain's cap
            l = {QColor(222, 170, 130),
                 QColor(240, 240, 236),
                 QColor(26, 40, 80),
                 QColor(240, 240, 240),
                 QColor(226, 180, 60),
                 QColor(60, 90, 130),
                 4,
                 false,
                 true,
                 true,
                 4,
                 1.15};
            c.objects = {"ship"};
            c.objectLeft = 8;
            c.bodyAnimation = 1;
            c.effectWave = "bell.wav";
            c.winLoseAnimation = 1;
            c.winLoseWave = "horn.wav";
            break;
        case 6:  // Rosa: red gown, long dark waves, pearls; object animation
            l = {QColor(200, 146, 110),
                 QColor(50, 28, 24),
                 QColor(176, 20, 50),
                 QColor(176, 20, 50),
                 QColor(250, 246, 236),
                 QColor(70, 40, 30),
                 5,
                 false,
                 false,
                 false,
                 3,
                 0.9};
            c.objects = {"microphone", "roses"};
            c.objectAnimate = true;
            c.objectLeft = 224;
            c.bodyAnimation = 1;
            c.effectWave = "sparkle.wav";
            c.winLoseAnimation = 0;
            c.winLoseWave = "applause.wav";
            c.winLoseOnHumanWin = true;
            break;
        case 7:  // Kid Tempo: orange hoodie, spiky hair, headphones; face-only talker
            l = {QColor(150, 100, 70),
                 QColor(30, 24, 20),
                 QColor(236, 120, 30),
                 QColor(40, 40, 48),
                 QColor(60, 200, 220),
                 QColor(50, 36, 24),
                 6,
                 false,
                 false,
                 false,
                 0,
                 0.9};
            c.faceOnlyTalk = true;
            c.objects = {"soda"};
            c.objectLeft = 30;
            c.bodyAnimation = 0;
            c.effectWave = "shuffle.wav";
            c.winLoseAnimation = 1;
            c.winLoseWave = "drum.wav";
            break;
        case 8:  // Sheriff Dalton: tan shirt, leather vest, cowboy hat, star
            l = {QColor(214, 164, 124),
                 QColor(110, 80, 50),
                 QColor(120, 80, 46),
                 QColor(214, 190, 140),
                 QColor(230, 190, 70),
                 QColor(60, 80, 100),
                 7,
                 false,
                 false,
                 true,
                 5,
                 1.1};
            c.objects = {"coffee"};
            c.objectLeft = 224;
            c.bodyAnimation = 3;
            c.effectWave = "whistle.wav";
            c.winLoseAnimation = 2;
            c.winLoseWave = "applause.wav";
            c.bidirSweep = true;
            break;
        // Group 3, the Masters.
        case 9:  // Hana Sato: teal blazer, black fringe, glasses, jade pendant
            l = {QColor(240, 208, 176),
                 QColor(24, 22, 26),
                 QColor(20, 110, 110),
                 QColor(246, 246, 240),
                 QColor(60, 170, 110),
                 QColor(50, 36, 28),
                 5,
                 true,
                 false,
                 false,
                 3,
                 0.9};
            c.objects = {"cup"};
            c.objectLeft = 30;
            c.bodyAnimation = 2;
            c.effectWave = "sip.wav";
            c.winLoseAnimation = 2;
            c.winLoseWave = "applause.wav";
            c.winLoseOnHumanWin = true;
            break;
        case 10:  // Viktor Brandt: black suit, dark hair going grey, beard, no tie
            l = {QColor(226, 190, 160),
                 QColor(70, 66, 64),
                 QColor(30, 30, 36),
                 QColor(60, 60, 70),
                 QColor(200, 200, 210),
                 QColor(60, 80, 100),
                 0,
                 false,
                 true,
                 false,
                 0,
                 1.05};
            c.objects = {"glass"};
            c.objectLeft = 216;
            c.bodyAnimation = 0;
            c.effectWave = "shuffle.wav";
            c.winLoseAnimation = 1;
            c.winLoseWave = "chime.wav";
            c.bidirSweep = true;
            break;
        case 11:  // Madame Odile: plum gown, silver bun, pearls, glasses; face-only talker
            l = {QColor(244, 212, 190),
                 QColor(214, 214, 222),
                 QColor(110, 40, 90),
                 QColor(110, 40, 90),
                 QColor(250, 246, 236),
                 QColor(80, 60, 90),
                 1,
                 true,
                 false,
                 false,
                 3,
                 0.95};
            c.faceOnlyTalk = true;
            c.objects = {"roses", "teapot"};
            c.objectAnimate = true;
            c.objectLeft = 206;
            c.bodyAnimation = 2;
            c.effectWave = "sip.wav";
            c.winLoseAnimation = 2;
            c.winLoseWave = "applause.wav";
            break;
        // Default also covers any number loadCharacters would pass beyond 11.
        default:  // The Grandmaster: midnight dinner jacket, silver hair, beard, bow tie
            l = {QColor(232, 196, 166),
                 QColor(200, 200, 206),
                 QColor(16, 18, 40),
                 QColor(246, 246, 246),
                 QColor(180, 150, 60),
                 QColor(40, 60, 80),
                 0,
                 false,
                 true,
                 true,
                 2,
                 1.1};
            c.objects = {"lamp", "glass"};
            c.objectLeft = 12;
            c.bodyAnimation = 1;
            c.effectWave = "chime.wav";
            c.winLoseAnimation = 0;
            c.winLoseWave = "chips.wav";
            break;
    }
}

// Returns false on an unreadable file, a traits line without exactly five numbers, a listed talk
// section with fewer than 5 or more than 10 lines, or an empty name. c may be left partly filled
// when it fails.
bool parseCharacter(const QString& path, int number, Character& c) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    // Set before parsing because applyLooks, run at the end, switches on it.
    c.number = number;
    QTextStream in(&f);
    QString section;
    while (!in.atEnd()) {
        const QString raw = in.readLine();
        // Every test uses the trimmed line, so indented headers and comments still count, and
        // stored lines lose their outer spaces.
        const QString line = raw.trimmed();
        // A # line is skipped in every section, so no profile or talk line can start with #.
        if (line.startsWith('#')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            // Brackets are stripped; [] gives an empty name, which sends the following lines back
            // to key=value handling.
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // Before the first header, blank lines, lines without = and unknown keys are ignored, and
        // a repeated key overwrites the earlier value.
        if (section.isEmpty()) {
            if (line.isEmpty()) continue;
            const int eq = line.indexOf('=');
            if (eq < 0) continue;
            const QString key = line.left(eq).trimmed();
            const QString value = line.mid(eq + 1).trimmed();
            if (key == "name")
                c.name = value;
            else if (key == "voice")
                c.voice = value;
            else if (key == "speed")
                c.speed = value.toInt();
            else if (key == "pitch")
                c.pitch = value.toInt();
            else if (key == "player")
                c.player = value;
            else if (key == "universal")
                c.universal = value.toInt() != 0;
            else if (key == "traits") {
                // Runs of spaces count as one separator, so "1  2 3 4 5" is five parts; each part
                // is read with toInt, which yields 0 for a non-number, as for speed and pitch.
                const QStringList parts = value.split(' ', Qt::SkipEmptyParts);
                if (parts.size() != 5) {
                    std::fprintf(stderr, "%s: five traits expected\n", qPrintable(path));
                    return false;
                }
                for (int i = 0; i < 5; ++i) c.traits[i] = parts[i].toInt();
            }
        } else if (section == "profile") {
            // Every profile line is kept, blank ones included; only trailing blank lines are
            // removed after the loop.
            c.profile << line;
        } else if (!line.isEmpty()) {
            // Any other header opens a talk section under its own name. Names outside
            // kTalkCategories are kept but never checked, and a repeated header adds to the same
            // list.
            c.talk[section] << line;
        }
    }
    while (!c.profile.isEmpty() && c.profile.last().isEmpty()) c.profile.removeLast();
    for (const TalkCategory& cat : kTalkCategories) {
        // A category whose section never appeared counts 0 lines and fails like a short one.
        const int n = c.talk[cat.file].size();
        if (n < 5 || n > 10) {
            std::fprintf(stderr, "%s: [%s] needs 5 to 10 lines, has %d\n", qPrintable(path),
                         cat.file, n);
            return false;
        }
    }
    // Looks are applied only after the text has passed every check.
    applyLooks(c);
    // A file without a name line still gets its looks, but fails here.
    return !c.name.isEmpty();
}

}  // namespace

// Appends to out without clearing it and stops at the first file that fails, leaving the
// characters read before it in out.
bool loadCharacters(const QString& sourceDir, QList<Character>& out) {
    for (int n = 1; n <= characterCount; ++n) {
        Character c;
        // The loop counter is both the file's number and the character number that applyLooks
        // selects by.
        if (!parseCharacter(sourceDir + "/P" + QString::number(n) + ".txt", n, c)) return false;
        out << c;
    }
    return true;
}

}  // namespace corvale::gen
