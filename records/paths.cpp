#include "records/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>
#include <cmath>

#ifndef CORVALE_BUILD_ASSET_DIR
#define CORVALE_BUILD_ASSET_DIR ""
#endif
#ifndef CORVALE_INSTALLED_DATADIR
#define CORVALE_INSTALLED_DATADIR "share/corvale"
#endif

namespace corvale::paths {
namespace {

QString envValue(const char* name) {
    return qEnvironmentVariable(name);
}

QString executableDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without an application object (unit tests): ask the kernel.
    QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.exists()) return QFileInfo(self.symLinkTarget()).absolutePath();
    return QDir::currentPath();
}

quint16 portFrom(const char* name, quint16 fallback) {
    bool ok = false;
    const uint value = envValue(name).toUInt(&ok);
    return ok && value > 0 && value <= 65535 ? static_cast<quint16>(value) : fallback;
}

}  // namespace

QString installDir() {
    const QString overridden = envValue("CORVALE_INSTALL_DIR");
    if (!overridden.isEmpty()) return QDir::cleanPath(overridden);

    // Running from the build tree: the generated assets sit beside the build.
    const QString buildAssets = QStringLiteral(CORVALE_BUILD_ASSET_DIR);
    if (!buildAssets.isEmpty()) {
        const QString buildRoot = QDir::cleanPath(buildAssets + QStringLiteral("/.."));
        const QString exe = executableDir();
        if (exe == buildRoot || exe.startsWith(buildRoot + QLatin1Char('/')))
            return QDir::cleanPath(buildAssets);
    }

    // Installed: <prefix>/bin/corvale and <prefix>/<datadir>.
    QString relative = QStringLiteral(CORVALE_INSTALLED_DATADIR);
    if (QDir::isAbsolutePath(relative)) return QDir::cleanPath(relative);
    return QDir::cleanPath(executableDir() + QStringLiteral("/../") + relative);
}

QString dataDir() {
    QString dir = envValue("CORVALE_DATA_DIR");
    if (dir.isEmpty()) {
        const QString xdg = envValue("XDG_DATA_HOME");
        if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
            dir = xdg + QStringLiteral("/corvale");
        else
            dir = QDir::homePath() + QStringLiteral("/.local/share/corvale");
    }
    dir = QDir::cleanPath(dir);
    QDir().mkpath(dir);
    return dir;
}

QString dataFile(const QString& relative) {
    const QString path = QDir::cleanPath(dataDir() + QLatin1Char('/') + relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString installFile(const QString& relative) {
    return QDir::cleanPath(installDir() + QLatin1Char('/') + relative);
}

QString findFile(const QString& relative) {
    // Only a regular file counts: a FIFO, device or folder in the user's
    // folder is passed over like a missing file, so it hides nothing installed.
    const QString user = QDir::cleanPath(dataDir() + QLatin1Char('/') + relative);
    if (QFileInfo(user).isFile()) return user;
    const QString installed = installFile(relative);
    if (QFileInfo(installed).isFile()) return installed;
    return user;
}

QString settingsFileOverride() {
    return envValue("CORVALE_SETTINGS_FILE");
}

QString settingsFile() {
    const QString overridden = settingsFileOverride();
    if (!overridden.isEmpty()) return overridden;
    // Where QSettings keeps the INI store of "Corvale" for this user; worked
    // out by hand, since a QSettings object reads its file as soon as it is made.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvale/Corvale.ini");
}

quint16 gamePort() {
    return portFrom("CORVALE_GAME_PORT", 1028);
}
bool portMappingAllowed() {
    return envValue("CORVALE_PORT_MAPPING")
               .trimmed()
               .compare(QStringLiteral("off"), Qt::CaseInsensitive) != 0;
}

quint16 chatPort() {
    return portFrom("CORVALE_CHAT_PORT", 1029);
}

double timeScale() {
    bool ok = false;
    const double value = envValue("CORVALE_TIME_SCALE").toDouble(&ok);
    return ok && std::isfinite(value) && value >= 0.0 ? value : 1.0;
}

}  // namespace corvale::paths
