#include "platform/store/FileStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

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
    // Not QSaveFile: its temporary names are random, and one a killed process leaves behind could
    // not be told from a stored file. Ours is always the target's name and ".part".
    QFile partial(path + QStringLiteral(".part"));
    if (!partial.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("%1: %2").arg(partial.fileName(), partial.errorString());
    QString error = writeAll(partial, data);
    // On the disk before it takes the target's name, so a power cut leaves one of the two whole.
    if (error.isEmpty() && ::fsync(partial.handle()) != 0)
        error = QString::fromLocal8Bit(std::strerror(errno));
    return finishPart(partial, path, error);
}

QString FileStore::finishPart(QFile &partial, const QString &target, QString error) {
    partial.close();
    // rename(2) replaces an earlier target in one step; QFile::rename refuses to.
    if (error.isEmpty() && std::rename(QFile::encodeName(partial.fileName()).constData(),
                                       QFile::encodeName(target).constData()) != 0)
        error = QString::fromLocal8Bit(std::strerror(errno));
    if (error.isEmpty()) return {};
    partial.remove();
    return QStringLiteral("%1: %2").arg(target, error);
}

int FileStore::removePartFiles(const QString &dir) {
    int removed = 0;
    QDirIterator it(dir, {QStringLiteral("*.part")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (QFile::remove(it.next())) ++removed;
    return removed;
}

void FileStore::excludeFromBackup(const QString &path) {
    // Android: private files are kept out of backups by the manifest's android:fullBackupContent
    // rules, not per file. iOS: this is where the file's URL would get NSURLIsExcludedFromBackupKey
    // (an Objective-C++ source compiled only under Q_OS_IOS).
    Q_UNUSED(path);
}
