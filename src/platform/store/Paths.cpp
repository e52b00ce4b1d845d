#include "platform/store/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <dlfcn.h>

namespace {

QString &installOverride() {
    static QString dir;
    return dir;
}

QString &storageOverride() {
    static QString dir;
    return dir;
}

QString &cacheOverride() {
    static QString dir;
    return dir;
}

QString join(const QString &dir, const QString &relativePath) {
    return relativePath.isEmpty() ? dir : dir + QLatin1Char('/') + relativePath;
}

} // namespace

QString Paths::installDir() {
    if (!installOverride().isEmpty()) return installOverride();
    return installDirFor(QCoreApplication::applicationDirPath());
}

QString Paths::installDirFor(const QString &appDir) {
    // On Android the shipped files would be read from "assets:/"; on iOS from the bundle's folder,
    // which is "assets" beside the program.
    for (const char *relative : {"/../share/dinoapp", "/assets"}) {
        const QString dir = QDir::cleanPath(appDir + QLatin1String(relative));
        if (QFileInfo(dir).isDir()) return dir;
    }
    return {};
}

QString Paths::libraryDir() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void *>(&Paths::libraryDir), &info) || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QString Paths::storageDir() {
    if (!storageOverride().isEmpty()) return storageOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString Paths::cacheDir() {
    if (!cacheOverride().isEmpty()) return cacheOverride();
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

void Paths::setCacheDir(const QString &dir) {
    cacheOverride() = QDir::cleanPath(dir);
}

void Paths::setInstallDir(const QString &dir) {
    installOverride() = QDir::cleanPath(dir);
}

void Paths::setStorageDir(const QString &dir) {
    storageOverride() = QDir::cleanPath(dir);
}

QString Paths::installPath(const QString &relativePath) {
    return join(installDir(), relativePath);
}

QString Paths::storagePath(const QString &relativePath) {
    return join(storageDir(), relativePath);
}

QString Paths::cachePath(const QString &relativePath) {
    return join(cacheDir(), relativePath);
}

bool isSafeRelativePath(const QString &path) {
    if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) return false;
    // "%" would be decoded on the way to a server ("%2e%2e" is ".."), "?" and "#" would end the
    // path there: the file asked for would not be the file stored.
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"\\:%?#").contains(c)) return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() < 2) return false;
    for (const QString &part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
    return true;
}
