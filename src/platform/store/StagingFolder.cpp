#include "platform/store/StagingFolder.h"

#include "platform/store/Paths.h"

#include <QDir>
#include <QFile>

StagingFolder::StagingFolder(const QString &name) : dir_(Paths::cachePath(name)) {
    empty();
}

StagingFolder::~StagingFolder() {
    empty();
}

void StagingFolder::empty() {
    QDir(dir_).removeRecursively();
}

QString StagingFolder::pathOf(int number) const {
    return dir_ + QLatin1Char('/') + QString::number(number);
}

QString StagingFolder::put(int number, const QByteArray &bytes) {
    if (!QDir().mkpath(dir_)) return QStringLiteral("cannot create folder %1").arg(dir_);
    QFile file(pathOf(number));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    const QString error = FileStore::writeAll(file, bytes);
    if (!error.isEmpty()) file.remove();
    return error;
}

FileRead StagingFolder::take(int number) {
    FileRead read = FileStore::read(pathOf(number));
    QFile::remove(pathOf(number));
    return read;
}
