#pragma once
// The per-user settings store: application -> section -> key -> text value.
// Realised with QSettings (an INI file per user; CORVALE_SETTINGS_FILE in
// tests). Values are always text.

#include <QString>

namespace corvale::records {

class Registry {
  public:
    QString Appname = QStringLiteral("Corvale");
    QString Section = QStringLiteral("Settings");
    QString Key;
    QString Setting;

    // Reads the value at Appname/Section/Key into Setting; an absent value
    // gives the empty text.
    void RegGet();
    // Writes Setting at Appname/Section/Key, creating them as needed.
    void RegSave();
    // Deletes the value at Appname/Section/Key.
    void RegDel();
};

}  // namespace corvale::records
