#include "records/registry.h"

#include <QSettings>
#include <memory>

#include "records/paths.h"

namespace corvale::records {
namespace {

std::unique_ptr<QSettings> openStore(const QString& appname) {
    const QString file = paths::settingsFileOverride();
    if (!file.isEmpty()) return std::make_unique<QSettings>(file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, appname,
                                       appname);
}

QString address(const QString& section, const QString& key) {
    return section.isEmpty() ? key : section + QLatin1Char('/') + key;
}

}  // namespace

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
    const auto store = openStore(Appname);
    store->setValue(address(Section, Key), Setting);
    store->sync();
}

void Registry::RegDel() {
    if (Key.isEmpty()) return;
    const auto store = openStore(Appname);
    store->remove(address(Section, Key));
    store->sync();
}

}  // namespace corvale::records
