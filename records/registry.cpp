#include "records/registry.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <memory>

#include "records/atomicFile.h"
#include "records/paths.h"

namespace corvale::records {
namespace {

std::unique_ptr<QSettings> openStore(const QString& appname) {
    const QString file = paths::settingsFileOverride();
    auto store = file.isEmpty() ? std::make_unique<QSettings>(
                                      QSettings::IniFormat, QSettings::UserScope, appname, appname)
                                : std::make_unique<QSettings>(file, QSettings::IniFormat);
    // Saves killed halfway leave temporary files beside the store.
    staleTemporaryFilesSweep(QFileInfo(store->fileName()).absolutePath());
    return store;
}

// Before a write: the store's lock must not be a stale one.
std::unique_ptr<QSettings> openStoreForWriting(const QString& appname) {
    auto store = openStore(appname);
    settingsStaleLockClear(store->fileName());
    return store;
}

QString address(const QString& section, const QString& key) {
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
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
    if (Key.isEmpty()) {
        Setting.clear();
        return;
    }
    const auto store = openStore(Appname);
    Setting = store->value(address(Section, Key)).toString();
}

void Registry::RegSave() {
    if (Key.isEmpty()) return;
    RegSaveAll({{Key, Setting}});
}

void Registry::RegSaveAll(const QList<std::pair<QString, QString>>& keySettings) {
    const auto store = openStoreForWriting(Appname);
    for (const auto& [key, setting] : keySettings)
        if (!key.isEmpty()) store->setValue(address(Section, key), setting);
    store->sync();
}

void Registry::RegDel() {
    if (Key.isEmpty()) return;
    const auto store = openStoreForWriting(Appname);
    store->remove(address(Section, Key));
    store->sync();
}

}  // namespace corvale::records
