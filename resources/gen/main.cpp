// corvale-assetgen: writes the game's generated assets.
//   corvale-assetgen cards-sheet <png>   contact sheet of every face and back
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

#include "sheets.h"

int main(int argc, char** argv) {
    // Drawing needs fonts but never a screen.
    std::vector<char*> args(argv, argv + argc);
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    args.insert(args.begin() + 1, {platform, offscreen});
    int qtArgc = static_cast<int>(args.size());
    QGuiApplication app(qtArgc, args.data());
    const QStringList a = app.arguments();
    if (a.size() < 3) {
        std::fprintf(stderr, "usage: corvale-assetgen <command> <output>\n");
        return 2;
    }
    const QString command = a[1];
    if (command == QLatin1String("cards-sheet")) return corvale::gen::writeCardSheet(a[2]) ? 0 : 1;
    std::fprintf(stderr, "corvale-assetgen: unknown command %s\n", qPrintable(command));
    return 2;
}
