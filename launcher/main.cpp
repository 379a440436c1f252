// Quillet: checks once that this machine plays the game's sound. Run it with
// the game's installation directory; it ends silently when the test sound is
// heard and otherwise explains what is missing.
#include <QApplication>
#include <QFile>
#include <string>
#include <vector>

#include "launcher/frm_testSound.h"
#include "launcher/quilletRules.h"

int main(int argc, char** argv) {
    // Taken before Qt looks at the arguments.
    const std::vector<std::string> arguments(argv, argv + argc);
    const std::string gameDir = quillet::gameDirFromArgument(quillet::commandTail(arguments));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    const std::string ownFolder =
        QFile::encodeName(QApplication::applicationDirPath()).toStdString();

    quillet::TestSoundWindow window(gameDir, ownFolder);
    window.start();
    return QApplication::exec();
}
