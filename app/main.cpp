// Corvale: opens the card table against the first computer character.
#include "table/frm_startUp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvale"));
    corvale::table::frm_startUp table;
    table.setNames(QStringLiteral("Player"), QStringLiteral("The Boss"));
    QObject::connect(&table, &corvale::table::frm_startUp::tableClosed, &app, &QApplication::quit);
    table.tableShow();
    return app.exec();
}
