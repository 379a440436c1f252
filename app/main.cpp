// Corvale: opens the card table against the first computer character.
#include "records/playerDefaults.h"
#include "records/session.h"
#include "table/characterServices.h"
#include "table/frm_musicSounds.h"
#include "table/frm_startUp.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvale"));

    corvale::records::Session& session = corvale::records::programSession();
    session.playerName = QStringLiteral("Player");
    session.opponentName = QStringLiteral("The Boss");
    session.characterNumber = 1;
    corvale::records::playerDefaultsLoad(session.options, session.playerName);
    if (session.options.gameSpeed == 0) {
        const int screenWidth = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 1024;
        corvale::records::gameDefaultsLoad(session.options, screenWidth);
    }

    corvale::table::CharacterServices services;
    corvale::table::frm_startUp table;
    table.setServices(&services);
    table.setNames(session.playerName, session.opponentName);
    QObject::connect(&table, &corvale::table::frm_startUp::tableClosed, &app, &QApplication::quit);
    table.tableShow();
    return app.exec();
}
