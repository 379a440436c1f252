// Names become file names one to one: two names never share a file, and
// plain names keep the files they always had.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>

#include "records/playerDefaults.h"
#include "records/safeName.h"
#include "records/scoreFiles.h"

namespace {

using namespace corvale::records;

TEST(SafeName, PlainNamesKeepTheirFiles) {
    for (const char* name : {"Ann", "The Boss", "Maximilian", "Mary Ann S", "Ann  ", "R2D2"})
        EXPECT_EQ(safeFileNamePart(QString::fromLatin1(name)), QString::fromLatin1(name));
    EXPECT_EQ(playerDefaultsRelativePath("Ann"), "data/Ann.INI");
}

TEST(SafeName, HostileNamesAllGetFilesOfTheirOwn) {
    const QStringList names = {"Pat_",
                               "Pat.",
                               "Pat/",
                               "Pat",
                               "Pat\\",
                               "Pat_002E",
                               "Pat~",
                               "",
                               ".",
                               "..",
                               "~",
                               "_",
                               QString(QChar(0x200d)),
                               "../../etc/passwd",
                               "a\nb",
                               QString("\x01\x02"),
                               "Pat ",
                               QString(1, QChar(0xd83d)) + QChar(0xde00),  // a pair of surrogates
                               QString(300, QChar(0x00e9)),
                               QString(300, QChar(0x00e9)) + "x",
                               QString(400, '.'),
                               QString(401, '.'),
                               "CON",
                               "nul"};
    QSet<QString> files;
    for (const QString& name : names) {
        const QString file = safeFileNamePart(name);
        EXPECT_FALSE(file.isEmpty());
        EXPECT_NE(file, ".");
        EXPECT_NE(file, "..");
        EXPECT_FALSE(file.contains('/')) << file.toStdString();
        EXPECT_FALSE(file.contains(QChar(0))) << file.toStdString();
        EXPECT_LE(file.toUtf8().size(), safeNameMaxBytes);
        for (const QChar c : file) EXPECT_FALSE(c.category() == QChar::Other_Control);
        EXPECT_FALSE(files.contains(file)) << "shared: " << file.toStdString();
        files.insert(file);
    }
    // A whole score file name stays inside the file system's 255 bytes.
    ScoreLists scores;
    scores.playerName = QString(300, QChar(0x4e00));
    scores.opponentName = QString(300, QChar(0x4e00));
    EXPECT_LE(QString(scores.matchScoresRelativePath()).section('/', 1).toUtf8().size(), 255);
}

// Every name the sign-in window can accept (letters A-Z, a-z and blanks, up
// to ten, no leading blank) maps to itself, hence to a file of its own.
TEST(SafeName, EveryAcceptedNameIsItsOwnFileName) {
    QRandomGenerator random(11);
    const QString alphabet = "ABCXYZabcxyz ";
    for (int i = 0; i < 2000; ++i) {
        QString name;
        const int length = random.bounded(1, 11);
        for (int k = 0; k < length; ++k) name += alphabet[random.bounded(alphabet.size())];
        if (name.startsWith(' ')) name[0] = 'A';
        EXPECT_EQ(safeFileNamePart(name), name);
    }
}

}  // namespace
