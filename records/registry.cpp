#include "records/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "records/atomicFile.h"
#include "records/paths.h"

namespace corvale::records {
namespace {

// The store file of an application: the test override, else where QSettings
// keeps an INI store of that name for this user.
QString storePath(const QString& appname) {
    if (appname == QLatin1String("Corvale") || !paths::settingsFileOverride().isEmpty())
        return paths::settingsFile();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + appname + QLatin1Char('/') + appname + QStringLiteral(".ini");
}

// Said once per run and file, not at every key.
void refusalNote(const QString& path, const char* why) {
    static QSet<QString> noted;
    if (noted.contains(path)) return;
    noted.insert(path);
    qWarning().noquote() << QStringLiteral(
                                "The settings file %1 %2; the defaults apply, and "
                                "the next save replaces it.")
                                .arg(QDir::toNativeSeparators(path), QLatin1String(why));
}

// The store's text: read through the guarded reader, so a FIFO, device or
// folder in its place never blocks or runs away, and a file far larger than
// the few hundred bytes the game writes is not read at all.
QByteArray storeRead(const QString& path) {
    staleTemporaryFilesSweep(QFileInfo(path).absolutePath());
    bool exists = false;
    bool ok = true;
    QByteArray bytes = readWholeFile(path, &exists, &ok, maxSettingsFileBytes + 1);
    if (!exists) return {};
    if (!ok) {
        refusalNote(path, "is not a readable regular file");
        return {};
    }
    if (bytes.size() > maxSettingsFileBytes) {
        refusalNote(path, "is larger than any the game writes and is not read");
        return {};
    }
    return bytes;
}

// QSettings parses and writes the INI text, but only on a private copy in a
// folder of our own: it never opens the store itself, which could be a link,
// a FIFO or a huge file.
class StoreCopy {
  public:
    explicit StoreCopy(const QByteArray& bytes) {
        if (!folder_.isValid()) return;
        const QString path = folder_.filePath(QStringLiteral("store.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return;
        file.close();
        settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }

    QSettings* settings() const { return settings_.get(); }

    // The copy's text after the changes; empty with ok false on failure.
    QByteArray text(bool& ok) {
        ok = false;
        if (!settings_) return {};
        settings_->sync();
        // A store QSettings could not parse still gets the new keys written
        // (FormatError tells of the read); only a failed write counts.
        if (settings_->status() == QSettings::AccessError) return {};
        QFile file(settings_->fileName());
        if (!file.open(QIODevice::ReadOnly)) return {};
        ok = true;
        return file.readAll();
    }

  private:
    QTemporaryDir folder_;
    std::unique_ptr<QSettings> settings_;
};

QString address(const QString& section, const QString& key) {
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

// One change of the store: under its lock, read, change the copy, and
// replace the store file at its own path in one step.
template <typename Change>
void storeChange(const QString& appname, Change change) {
    const QString path = storePath(appname);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return;
    settingsStaleLockClear(path);
    QLockFile lock(path + QStringLiteral(".lock"));
    // Another copy of the game saving at this moment: wait a little for it.
    const bool locked = lock.tryLock(3000);
    StoreCopy copy(storeRead(path));
    if (copy.settings()) {
        change(*copy.settings());
        bool ok = false;
        const QByteArray text = copy.text(ok);
        if (ok) saveFileAtomically(path, text);
    }
    if (locked) lock.unlock();
}

}  // namespace

bool settingsStaleLockClear(const QString& storeFile) {
    const QString lockPath = storeFile + QStringLiteral(".lock");
    if (!QFileInfo::exists(lockPath)) return false;
    QLockFile lock(lockPath);
    // tryLock removes a lock whose process is gone by itself.
    if (lock.tryLock(0)) {
        lock.unlock();
        return true;
    }
    if (lock.error() != QLockFile::LockFailedError) return false;
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock.getLockInfo(&pid, &host, &application) && pid > 0) return false;  // a live owner
    return lock.removeStaleLockFile();
}

void Registry::RegGet() {
    Setting.clear();
    if (Key.isEmpty()) return;
    const StoreCopy copy(storeRead(storePath(Appname)));
    if (copy.settings()) Setting = copy.settings()->value(address(Section, Key)).toString();
}

void Registry::RegSave() {
    if (Key.isEmpty()) return;
    RegSaveAll({{Key, Setting}});
}

void Registry::RegSaveAll(const QList<std::pair<QString, QString>>& keySettings) {
    const QString section = Section;
    storeChange(Appname, [&](QSettings& store) {
        for (const auto& [key, setting] : keySettings)
            if (!key.isEmpty()) store.setValue(address(section, key), setting);
    });
}

void Registry::RegDel() {
    if (Key.isEmpty()) return;
    const QString at = address(Section, Key);
    storeChange(Appname, [&](QSettings& store) { store.remove(at); });
}

}  // namespace corvale::records
