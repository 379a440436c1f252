// corvale-voicelist: the lines to speak, one "file<TAB>text" per line after a
// "#voice<TAB>voice<TAB>speed<TAB>pitch" header, for makeVoices.sh.
//   corvale-voicelist <characterDir> P<n> <out>   a character's remarks
//   corvale-voicelist <characterDir> prompts <out> the interface prompts
// Kept apart from the picture generator so that redrawing never re-speaks.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

#include "resources/characters.h"

namespace {

struct Prompt {
    const char* file;
    const char* text;
};

// Spoken prompts of the interface, read by a calm narrator.
const Prompt kPrompts[] = {
    {"DorS.wav", "Discard, or take from the stock."},
    {"discardN.wav", "You need to discard."},
    {"hcomplete.wav", "Hand complete."},
    {"sdiscard.wav", "Select a discard."},
    {"PorS.wav", "Pass, or take the card."},
    {"takstock.wav", "Take the stock card."},
    {"nono.wav", "No, no."},
    {"yourTurn.wav", "Your turn."},
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) {
        std::fprintf(stderr, "usage: corvale-voicelist <characterDir> <P<n>|prompts> <out>\n");
        return 2;
    }
    QStringList lines;
    if (a[2] == "prompts") {
        lines << "#voice\ten-us+f2\t160\t52";
        for (const Prompt& p : kPrompts) lines << QString("wave/") + p.file + "\t" + p.text;
    } else {
        QList<corvale::gen::Character> characters;
        if (!corvale::gen::loadCharacters(a[1], characters)) return 1;
        const int n = a[2].mid(1).toInt();
        const corvale::gen::Character* c = nullptr;
        for (const auto& ch : characters)
            if (ch.number == n) c = &ch;
        if (!c) {
            std::fprintf(stderr, "corvale-voicelist: no character %s\n", qPrintable(a[2]));
            return 1;
        }
        lines << "#voice\t" + c->voice + "\t" + QString::number(c->speed) + "\t" +
                     QString::number(c->pitch);
        for (const auto& cat : corvale::gen::kTalkCategories) {
            const QStringList& talk = c->talk.at(cat.file);
            for (int k = 1; k <= talk.size(); ++k)
                lines << a[2] + "/Voice/" + corvale::gen::voiceFileName(n, cat, k) + "\t" +
                             talk[k - 1];
        }
    }
    QByteArray bytes;
    for (const QString& l : lines) bytes += l.toUtf8() + '\n';
    QDir().mkpath(QFileInfo(a[3]).absolutePath());
    QSaveFile f(a[3]);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        std::fprintf(stderr, "corvale-voicelist: cannot write %s\n", qPrintable(a[3]));
        return 1;
    }
    return 0;
}
