/*
 * Writes the game's per-character data files into assetDir. For each group it writes a binary
 * record file and, only when someone other than the rules plays a slot, a players text file. For
 * each character it writes a placement text file, the profile and one talk file per talk category
 * under P<n>. The advertiser file comes last. A character belongs to group (number + 3) / 4, so
 * numbers 1–4 form group 1 and 5–8 group 2; the first failed write stops everything and returns
 * false.
 */
#include "characterFiles.h"

#include <QtEndian>

#include "characterArt.h"
#include "output.h"

namespace corvale::gen {

namespace {

// Truncates value to 16 bits and appends it as two little-endian bytes, so 300 becomes the bytes
// 0x2C 0x01.
void appendInt16(QByteArray& b, int value) {
    char raw[2];
    qToLittleEndian<qint16>(static_cast<qint16>(value), raw);
    b.append(raw, 2);
}

// A group file: one 128-byte record per character: name length, name, the five
// traits, the group number and the universal flag. Like every line-record file
// it ends right after the last record's data.
QByteArray groupFile(const QList<Character>& characters, int group) {
    QByteArray file;
    for (const Character& c : characters) {
        // Group membership: number 4 gives 7 / 4 = 1, and number 5 gives 8 / 4 = 2.
        if ((c.number + 3) / 4 != group) continue;
        // Pads with zeros to the next multiple of 128 before every record except the first, so no
        // padding follows the last record. A 20-byte file grows to 128, and a 128-byte file stays
        // as it is.
        if (!file.isEmpty()) file.resize(((file.size() + 127) / 128) * 128, '\0');
        const QByteArray name = c.name.toLatin1();
        // The length is the Latin-1 byte count of the name, written before the name bytes, which
        // carry no terminator.
        appendInt16(file, name.size());
        file += name;
        for (int t : c.traits) appendInt16(file, t);
        appendInt16(file, group);
        appendInt16(file, c.universal ? 1 : 0);
    }
    return file;
}

// Gives "text = True" or "text = False", for example "BiDir = True".
QString flag(const char* text, bool on) {
    return QString::fromLatin1(text) + (on ? " = True" : " = False");
}
// Zero-pads to two digits, so 2 becomes "02".
QString two(int v) {
    return QString::asprintf("%02d", v);
}

QStringList placementFile(const Character& c) {
    const int bodyTop = c.roomShift;
    QStringList out;
    out << "* Placement of " + c.name + " at the card table."
        << "* Lines starting with * are notes; the others count from 1 in order.";
    // Each value follows a "* " note line, so values are counted 1 to 32 by skipping note lines.
    // Their order must not change.
    auto line = [&](const QString& note, const QString& text) {
        out << "* " + note;
        out << text;
    };
    line("1: version", "1");
    line("2: body top", QString::number(bodyTop));
    line("3: head left", QString::number(kHeadLeft));
    // The head sits 4 pixels below the body top; a room shift of 10 gives a head top of 14.
    line("4: head top", QString::number(bodyTop + kHeadTopInBody));
    // Face-only talkers get the face rectangle's offset (40, 76) within the head frame. All others
    // get 0, which means they do not talk with the face picture only.
    line("5: face offset x (1 or more: talk with the face picture only)",
         QString::number(c.faceOnlyTalk ? kFaceRect.x() : 0));
    line("6: face offset y", QString::number(c.faceOnlyTalk ? kFaceRect.y() : 0));
    line("7: head sweep returns", flag("BiDir", c.bidirSweep));
    line("8: object on the table", flag("Object", !c.objects.isEmpty()));
    line("9: objects in turn", flag("Object Animate", c.objectAnimate));
    // With objectLeft 7 and roomShift 3 this gives "007 03 000"; the object lift is always 0.
    line("10: object left, room shift, object lift",
         QString::asprintf("%03d %02d %03d", c.objectLeft, c.roomShift, 0));
    line("11: wide", "Wide = False");
    line("12: body animation ticks per frame", "Body Ani Ticks = " + two(2));
    line("13: body animation chance (1 in this many body changes)", "Body Ani Chance = " + two(4));
    line("14: body animation cycles", "Body Ani Cycles = " + two(2));
    line("15: random frame order", flag("RandomAniOrderFlag", false));
    line("16: win/lose animation when I win",
         flag("BodyAniOnComputerWinFlag", c.winLoseOnComputerWin));
    line("17: win/lose animation when you win", flag("BodyAniOnHumanWinFlag", c.winLoseOnHumanWin));
    line("18: reserved", "Reserved");
    line("19: body animation sound", "SpecialEffectsWave = " + c.effectWave);
    line("20: body animation forwards and back", flag("BodyAniUpDown", true));
    line("21: first frame with sound", "Body Sound From = " + two(3));
    line("22: last frame with sound", "Body Sound To = " + two(4));
    line("23: sound repeat limit", "Body Sound Limit = " + two(2));
    line("24: win/lose animation forwards and back", flag("WinLoseAniUpDown", true));
    line("25: first win/lose frame with sound", "WinLose Sound From = " + two(2));
    line("26: last win/lose frame with sound", "WinLose Sound To = " + two(3));
    line("27: win/lose sound repeat limit", "WinLose Sound Limit = " + two(2));
    line("28: win/lose sound", "WinLoseWave = " + c.winLoseWave);
    line("29: win/lose ticks per frame", "WinLose Ticks = " + two(2));
    line("30: chance left after a win/lose animation", "WinLose Chance After = " + two(4));
    line("31: win/lose cycles less one", "WinLose Cycles = " + two(1));
    line("32: random win/lose frame order", flag("WinLoseRAniOrderFlag", false));
    return out;
}

// The players of a group's characters, one line per slot: "<slot> <player>".
// Only groups with a character not played by the rules get this file.
QStringList playersFile(const QList<Character>& characters, int group) {
    QStringList out{"* Who plays the cards of the characters of group " + QString::number(group) +
                    ": slot (1-4) and player (rules or master)."};
    bool any = false;
    for (const Character& c : characters) {
        if ((c.number + 3) / 4 != group) continue;
        // The slot is the position within the group: number 6 in group 2 gives 6 - 8 + 4 = 2.
        out << QString::number(c.number - 4 * group + 4) + " " + c.player;
        any = any || c.player != "rules";
    }
    // An empty list tells the caller to skip this group's players file.
    return any ? out : QStringList{};
}

QStringList advertiser() {
    return {
        "* Advertiser shown at the table while Lucky Lou plays.",
        "Horseshoe Diner",
        "Open late, every night of the week.",
        "Pancakes, pie and the best coffee in town.",
        "Card players eat free on Tuesdays.",
        "Corner of Fifth and Main.",
    };
}

}  // namespace

bool writeCharacterFiles(const QList<Character>& characters, const QString& assetDir) {
    for (int group = 1; group <= groupCount; ++group) {
        // The group file is written even when no character is in the group, and it is then empty.
        if (!writeFile(assetDir, "data/opponent" + QString::number(group) + ".dta",
                       groupFile(characters, group)))
            return false;
        const QStringList players = playersFile(characters, group);
        if (!players.isEmpty() &&
            !writeText(assetDir, "data/players" + QString::number(group) + ".txt", players))
            return false;
    }
    // Each character's files go under a folder P<n>, for example P6/Pos/P6TPlace.txt.
    for (const Character& c : characters) {
        const QString n = QString::number(c.number);
        const QString folder = "P" + n;
        if (!writeText(assetDir, folder + "/Pos/P" + n + "TPlace.txt", placementFile(c)))
            return false;
        if (!writeText(assetDir, folder + "/Text/profile" + n + ".tlk", c.profile)) return false;
        // One .tlk file per talk category, named by the category's file stem followed by the
        // character number.
        for (const TalkCategory& cat : kTalkCategories) {
            const QStringList& lines = c.talk.at(cat.file);
            if (!writeText(assetDir, folder + "/Text/" + cat.file + n + ".tlk", lines))
                return false;
        }
    }
    // Reached only if every earlier write succeeded; its result becomes the function's result.
    return writeText(assetDir, "Data/AddInfo3.dta", advertiser());
}

}  // namespace corvale::gen
