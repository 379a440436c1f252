#pragma once
// The per-user settings store: application -> section -> key -> text value.
// An INI file per user in QSettings' form (CORVALE_SETTINGS_FILE in tests),
// read through the guarded reader and replaced whole at every save. Values
// are always text.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <utility>

namespace corvale::records {

// The game writes a few hundred bytes; a store beyond this is not read.
inline constexpr qint64 maxSettingsFileBytes = 64 * 1024;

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

    // Writes several keys of Appname/Section in one save: the store file is
    // replaced once, so a crash leaves all of them old or all new.
    void RegSaveAll(const QList<std::pair<QString, QString>>& keySettings);
};

// The lock file QSettings takes while it writes the store. A lock that names
// no owner (empty or unreadable, left by a kill between creating and filling
// it) or whose owner is gone is removed, so a write never waits on it.
// Returns true when a stale lock was removed.
bool settingsStaleLockClear(const QString& storeFile);

}  // namespace corvale::records
