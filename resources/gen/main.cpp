// corvale-assetgen: writes the game's generated assets into the installation
// layout. Each command writes one family of files:
//   cards-sheet <png>                     contact sheet of every face and back
//   cards-bench x                         prints how long drawing the cards takes
//   characters <sourceDir> <assetDir> [sheetDir]
//   sounds <assetDir>                     wave/ interface sounds and effects
//   music <assetDir>                      wave/bg1.mid .. bg5.mid
//   rooms <assetDir> [sheetDir]           Croom<r>.jpg and CRoom<r>T.bmp
//   extras <assetDir>                     pictures, icons, pointer, texts
//   theme-icons <iconDir>                 the program's icon at every theme size
//   help <html> <assetDir>                Corvale.hlp and help/<topic>.html
//   preview <assetDir> <room> <character> <png>  a mock-up of the table
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

#include "audio.h"
#include "characterArt.h"
#include "characterFiles.h"
#include "extras.h"
#include "resources/cardPictures.h"
#include "sheets.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: corvale-assetgen cards-sheet <png> | cards-bench x | characters <src> "
                 "<assets> [sheets]"
                 " | sounds <assets> | music <assets> | rooms <assets> [sheets] | extras <assets> "
                 "| theme-icons <dir> "
                 "| help <html> <assets>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs fonts but never a screen.
    std::vector<char*> args(argv, argv + argc);
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    args.insert(args.begin() + 1, {platform, offscreen});
    int qtArgc = static_cast<int>(args.size());
    QGuiApplication app(qtArgc, args.data());
    const QStringList a = app.arguments();
    if (a.size() < 3) return usage();
    const QString command = a[1];
    using namespace corvale::gen;
    bool ok = false;
    if (command == "cards-sheet") {
        ok = writeCardSheet(a[2]);
    } else if (command == "cards-bench") {
        // How long the table waits for its face store on first use.
        QElapsedTimer timer;
        timer.start();
        int drawn = 0;
        for (int id = 501; id <= 830; ++id)
            if (!corvale::cardPicture(id).isNull()) ++drawn;
        const qint64 first = timer.nsecsElapsed();
        timer.restart();
        for (int id = 501; id <= 830; ++id) corvale::cardPicture(id);
        const qint64 cached = timer.nsecsElapsed();
        std::printf("%d card pictures: first use %.1f ms (%.2f ms each), cached %.3f ms\n", drawn,
                    first / 1e6, first / 1e6 / drawn, cached / 1e6);
        ok = true;
    } else if (command == "characters" && a.size() >= 4) {
        QList<Character> characters;
        ok = loadCharacters(a[2], characters) && writeCharacterFiles(characters, a[3]) &&
             writeCharacterPictures(characters, a[3], a.size() > 4 ? a[4] : QString());
    } else if (command == "sounds") {
        ok = writeSounds(a[2] + "/wave");
    } else if (command == "music") {
        ok = writeMusic(a[2] + "/wave");
    } else if (command == "rooms") {
        ok = writeRooms(a[2], a.size() > 3 ? a[3] : QString());
    } else if (command == "help" && a.size() >= 4) {
        ok = writeHelp(a[2], a[3]);
    } else if (command == "preview" && a.size() >= 6) {
        ok = writeTablePreview(a[2], a[3].toInt(), a[4].toInt(), a[5]);
    } else if (command == "theme-icons") {
        ok = writeThemeIcons(a[2]);
    } else if (command == "extras") {
        ok = writeExtras(a[2]);
    } else {
        return usage();
    }
    return ok ? 0 : 1;
}
