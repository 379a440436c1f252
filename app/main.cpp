// Corvale: starts at the sign-in window; the card table follows "Play Gin".
#include <QApplication>

#include "app/programWiring.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvale"));
    QApplication::setApplicationVersion(QStringLiteral(CORVALE_VERSION));
    // Closing the table window must not end the program while the sign-in
    // window is merely hidden; the program ends through "End".
    QApplication::setQuitOnLastWindowClosed(false);

    corvale::app::Program program;
    QObject::connect(&program, &corvale::app::Program::finished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    program.start();
    return app.exec();
}
