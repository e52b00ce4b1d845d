#include "platform/store/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

FileRead FileStore::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    FileRead result{file.readAll(), {}};
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    return result;
}

QString FileStore::write(const QString &path, const QByteArray &data) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("%1: cannot create folder %2").arg(path, folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("%1: %2").arg(path, file.errorString());
    if (file.write(data) != data.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1: %2").arg(path, error);
    }
    if (!file.commit()) return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

void FileStore::excludeFromBackup(const QString &path) {
    // Android: private files are kept out of backups by the manifest's android:fullBackupContent
    // rules, not per file. iOS: this is where the file's URL would get NSURLIsExcludedFromBackupKey
    // (an Objective-C++ source compiled only under Q_OS_IOS).
    Q_UNUSED(path);
}
