#include "platform/store/FileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

// Qt leaves its error text empty for a short write that set no error of its own.
QString reason(const QFileDevice &file, int systemError) {
    if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty() &&
        file.errorString() != QLatin1String("Unknown error"))
        return file.errorString();
    return QString::fromLocal8Bit(std::strerror(systemError ? systemError : EIO));
}

} // namespace

FileRead FileStore::read(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    FileRead result{file.readAll(), {}};
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    return result;
}

QString FileStore::writeAll(QFileDevice &file, QByteArrayView data) {
    const qint64 start = file.pos();
    qint64 done = 0;
    while (done < data.size()) {
        errno = 0;
        const qint64 written = file.write(data.data() + done, data.size() - done);
        if (written <= 0) return reason(file, errno);
        done += written;
    }
    errno = 0;
    if (!file.flush()) return reason(file, errno);
    if (file.size() != start + data.size())
        return QStringLiteral("%1 bytes on disk, %2 written").arg(file.size()).arg(start + data.size());
    return {};
}

QString FileStore::write(const QString &path, const QByteArray &data) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) return QStringLiteral("%1: cannot create folder %2").arg(path, folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("%1: %2").arg(path, file.errorString());
    if (const QString error = writeAll(file, data); !error.isEmpty()) {
        file.cancelWriting();
        return QStringLiteral("%1: %2").arg(path, error);
    }
    errno = 0;
    if (!file.commit()) return QStringLiteral("%1: %2").arg(path, reason(file, errno));
    return {};
}

void FileStore::excludeFromBackup(const QString &path) {
    // Android: private files are kept out of backups by the manifest's android:fullBackupContent
    // rules, not per file. iOS: this is where the file's URL would get NSURLIsExcludedFromBackupKey
    // (an Objective-C++ source compiled only under Q_OS_IOS).
    Q_UNUSED(path);
}
